#include "RelogioLogger.h"

#include <algorithm>
#include <cmath>

#include "device/Logger.h"

namespace dativa {

namespace {

// The first write, and one more when the clock read back is off.
constexpr int kEscritas = 2;
// Reads of the clock after each write, while they are too slow to tell.
constexpr int kLeituras = 3;

}  // namespace

std::optional<uint32_t> SegundosDoRelogio(DataHora d) {
    const double segundos = std::round((d - SegundosParaData(0)) * 86400.0);
    if (!(segundos >= 0.0) || segundos > static_cast<double>(UINT32_MAX)) return std::nullopt;
    return static_cast<uint32_t>(segundos);
}

int64_t DesvioRelogio(uint32_t lido, DataHora antes, DataHora depois) {
    const auto segundos = [](DataHora d) { return (d - SegundosParaData(0)) * 86400.0; };
    const double a = segundos(antes), d = segundos(depois), v = lido;
    if (v >= std::floor(std::max(a, d - 1.0)) - 1.0 && v <= std::ceil(d) + 1.0) return 0;
    return static_cast<int64_t>(std::llround(v - d));
}

ResultadoAcerto AcertaRelogio(TDatalogger& logger) {
    ResultadoAcerto r{AcertoRelogio::Desviado};
    for (int escrita = 0; escrita < kEscritas; ++escrita) {
        const auto hora = SegundosDoRelogio(Agora());
        if (!hora) return {AcertoRelogio::ForaDaFaixa};
        if (!logger.ComRepeticao(&TDatalogger::EscreveRelogio, *hora))
            return {AcertoRelogio::FalhaEscrita};
        // The first read after a troubled write waits for the line to be quiet: a read that
        // took longer than a second is made again, so that its moment is known.
        for (int leitura = 0; leitura < kLeituras; ++leitura) {
            const DataHora antes = Agora();
            if (!logger.ComRepeticao(&TDatalogger::LeRelogio)) return {AcertoRelogio::FalhaLeitura};
            const DataHora depois = Agora();
            r.desvio = DesvioRelogio(logger.Relogio, antes, depois);
            if (r.desvio == 0) return {AcertoRelogio::Acertado};
            if ((depois - antes) * 86400.0 <= 1.0) break;
        }
    }
    return r;
}

}  // namespace dativa
