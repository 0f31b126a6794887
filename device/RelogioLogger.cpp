#include "RelogioLogger.h"

#include <cmath>

#include "device/Logger.h"

namespace dativa {

namespace {

// The first write, and one more when the clock read back is off.
constexpr int kEscritas = 2;

}  // namespace

std::optional<uint32_t> SegundosDoRelogio(DataHora d) {
    const double segundos = std::round((d - SegundosParaData(0)) * 86400.0);
    if (!(segundos >= 0.0) || segundos > static_cast<double>(UINT32_MAX)) return std::nullopt;
    return static_cast<uint32_t>(segundos);
}

int64_t DesvioRelogio(uint32_t lido, uint32_t antes, uint32_t depois) {
    const int64_t v = lido, a = antes, d = depois;
    return v < a - 1 || v > d + 1 ? v - d : 0;
}

ResultadoAcerto AcertaRelogio(TDatalogger& logger) {
    ResultadoAcerto r{AcertoRelogio::Desviado};
    for (int escrita = 0; escrita < kEscritas; ++escrita) {
        const auto hora = SegundosDoRelogio(Agora());
        if (!hora) return {AcertoRelogio::ForaDaFaixa};
        if (!logger.ComRepeticao(&TDatalogger::EscreveRelogio, *hora))
            return {AcertoRelogio::FalhaEscrita};
        const auto antes = SegundosDoRelogio(Agora());
        if (!logger.ComRepeticao(&TDatalogger::LeRelogio)) return {AcertoRelogio::FalhaLeitura};
        const auto depois = SegundosDoRelogio(Agora());
        if (!antes || !depois) return {AcertoRelogio::ForaDaFaixa};
        r.desvio = DesvioRelogio(logger.Relogio, *antes, *depois);
        if (r.desvio == 0) return {AcertoRelogio::Acertado};
    }
    return r;
}

}  // namespace dativa
