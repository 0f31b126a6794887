#include "FalhaLogger.h"

#include <filesystem>

#include "DiagnosticoPorta.h"
#include "Logger.h"
#include "Textos.h"

namespace dativa {

namespace {
constexpr int kVerifiqueLigacao = 309;  // "Verifique o cabo, a porta escolhida e ..."
constexpr int kParouNoBloco = 410;      // "O Tessel parou de responder no bloco %1 de %2."
constexpr int kAdaptadorNoBloco = 411;  // "O adaptador %1 foi desconectado no bloco %2 de %3."
constexpr int kAdaptador = 412;         // "O adaptador %1 foi desconectado."

// What became of a logger that stopped answering: the adapter gone, or the line silent, and
// where in a download.
std::string Silencio(const TDatalogger& logger) {
    const std::string dispositivo = AdaptadorSumido(logger);
    const bool sumiu = !dispositivo.empty();
    const bool noDownload = logger.TotalBlocos != 0 && logger.BlocosLidos < logger.TotalBlocos;
    const std::string bloco = std::to_string(logger.BlocosLidos + 1);
    const std::string total = std::to_string(logger.TotalBlocos);
    if (sumiu && noDownload) return TextoCom(kAdaptadorNoBloco, {dispositivo, bloco, total});
    if (sumiu) return TextoCom(kAdaptador, {dispositivo});
    if (noDownload) return TextoCom(kParouNoBloco, {bloco, total}) + " " + Texto(kVerifiqueLigacao);
    return Texto(kVerifiqueLigacao);
}

}  // namespace

std::string AdaptadorSumido(const TDatalogger& logger) {
    if (logger.Porta().empty()) return {};
    std::string dispositivo = DispositivoDaPorta(logger.Porta());
    std::error_code erro;
    if (std::filesystem::exists(dispositivo, erro)) return {};
    return dispositivo;
}

std::string TextoFalhaLogger(int entrada, const TDatalogger& logger) {
    if (!logger.SemResposta()) return Texto(entrada);
    return Texto(entrada) + "\n" + Silencio(logger);
}

}  // namespace dativa
