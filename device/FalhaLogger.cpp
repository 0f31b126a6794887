#include "FalhaLogger.h"

#include "Logger.h"
#include "Textos.h"

namespace dativa {

namespace {
constexpr int kVerifiqueLigacao = 309;  // "Verifique o cabo, a porta escolhida e ..."
}

std::string TextoFalhaLogger(int entrada, const TDatalogger& logger) {
    if (!logger.SemResposta()) return Texto(entrada);
    return Texto(entrada) + "\n" + Texto(kVerifiqueLigacao);
}

}  // namespace dativa
