/*
 * Copies a library frame-log record into an owned buffer and turns a copy into a trace line. The
 * copy's first two bytes, big-endian, count the kind byte plus the frame bytes.
 */
#include "RegistroQuadro.h"

#include <array>
#include <cstdio>

#include "Comlinka.h"
#include "Logger.h"

namespace dativa {

std::vector<uint8_t> CopiaRegistro(const uint8_t* registro) {
    if (!registro) return {};
    const unsigned total = (unsigned{registro[0]} << 8) | registro[1];
    // With total 9 there are 8 frame bytes, and 3 + 8 + 4 = 15 bytes are copied.
    if (total == 0 || total - 1 > FRAMELOG_MAX_BYTES) return {};
    // count, kind, the n frame bytes, the 4-byte time stamp
    return std::vector<uint8_t>(registro, registro + 3 + (total - 1) + 4);
}

std::string LinhaTrace(TDatalogger& logger, const std::vector<uint8_t>& registro) {
    if (registro.size() < 3) return {};
    std::array<char, COMLINKA_TEXT_SIZE> texto{};
    uint8_t tipo = registro[2];
    uint32_t instante = 0;
    const bool traduzido =
        logger.TraduzRegistro(registro.data(), &tipo, texto.data(), &instante) == COMLINKA_OK;
    // TraduzRegistro may overwrite `tipo`. Any kind other than sent, received or answer error is
    // shown as a time-out.
    switch (tipo) {
        case FRAMELOG_SENT:
        case FRAMELOG_RECEIVED: {
            if (!traduzido) return {};
            char tempo[24];
            std::snprintf(tempo, sizeof tempo, "%u ms", instante);
            return std::string(tipo == FRAMELOG_SENT ? "pTS: " : "rTS: ") + texto.data() + tempo;
        }
        case FRAMELOG_ANSWER_ERROR:
            return "rTS: Resposta recebida com erro.";
        default:
            return "rTS: Time out na espera pela resposta.";
    }
}

}  // namespace dativa
