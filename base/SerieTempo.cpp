#include "SerieTempo.h"

#include <algorithm>
#include <cmath>

namespace dativa {
namespace {

// Seconds between two date-times, to the millisecond: a day fraction holds whole seconds only
// nearly, and 90 s must not come out as 90.000001.
double Segundos(DataHora a, DataHora b) {
    return std::round((b - a) * 86400.0 * 1000.0) / 1000.0;
}

}  // namespace

bool Lacuna(DataHora a, DataHora b, double intervaloSegundos) {
    return intervaloSegundos > 0 && Segundos(a, b) > kFatorLacuna * intervaloSegundos;
}

double SegundosDaLeitura(DataHora momento, std::optional<DataHora> proxima,
                         double intervaloSegundos) {
    if (!(intervaloSegundos > 0)) return 1;
    if (!proxima || Lacuna(momento, *proxima, intervaloSegundos)) return intervaloSegundos;
    return std::max(0.0, Segundos(momento, *proxima));
}

TemperaturaCinetica::TemperaturaCinetica(double energiaAtivacao)
    : razao_(energiaAtivacao * 1000.0 / kConstanteGases) {
    if (!(razao_ > 0) || !std::isfinite(razao_)) invalida_ = true;
}

void TemperaturaCinetica::Soma(double celsius, double segundos) {
    if (!(segundos > 0)) return;
    const double kelvin = celsius + kZeroCelsius;
    if (!(kelvin > 0) || !std::isfinite(kelvin)) {
        invalida_ = true;
        return;
    }
    const double x = -razao_ / kelvin;
    if (segundos_ == 0) {
        expoente_ = x;
        soma_ = segundos;
    } else if (x > expoente_) {
        soma_ = soma_ * std::exp(expoente_ - x) + segundos;
        expoente_ = x;
    } else {
        soma_ += segundos * std::exp(x - expoente_);
    }
    segundos_ += segundos;
}

std::optional<double> TemperaturaCinetica::Resultado() const {
    if (invalida_ || !(segundos_ > 0)) return std::nullopt;
    // ln(mean of exp(-razao/T)) = expoente + ln(soma / segundos), and MKT = razao / -that.
    const double logMedia = expoente_ + std::log(soma_ / segundos_);
    return razao_ / -logMedia - kZeroCelsius;
}

}  // namespace dativa
