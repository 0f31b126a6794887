#include "EscalaTempo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dativa {
namespace {

constexpr double kSegundosDia = 86400;
// Steps under a day, in seconds; beyond, whole days in 1-2-5 steps.
constexpr std::array<double, 17> kPassos = {1,   2,   5,    10,   15,   30,    60,    120,  300,
                                            600, 900, 1800, 3600, 7200, 10800, 21600, 43200};
// More marks than any screen or page could hold means a caller's mistake: none is drawn.
constexpr double kMaxMarcas = 10000;
// A mark a millionth of a step off a round time is on it: date-times carry rounding.
constexpr double kTolerancia = 1e-6;

}  // namespace

double PassoRotulosTempo(double segundos, double larguraEixo, double larguraRotulo) {
    if (!(segundos > 0) || !std::isfinite(segundos)) return 1;
    if (!(larguraEixo > 0)) larguraEixo = 1;
    // The step whose distance on the axis is at least one label.
    const double minimo = segundos * std::max(larguraRotulo, 1.0) / larguraEixo;
    for (double passo : kPassos)
        if (passo >= minimo) return passo;
    for (double dias = 1;; dias *= 10)
        for (double fator : {1.0, 2.0, 5.0})
            if (dias * fator * kSegundosDia >= minimo || !std::isfinite(dias * 10))
                return dias * fator * kSegundosDia;
}

std::vector<DataHora> MarcasTempo(DataHora inicio, DataHora fim, double passo) {
    std::vector<DataHora> marcas;
    if (!std::isfinite(inicio) || !std::isfinite(fim) || !(passo > 0) || fim < inicio)
        return marcas;
    const double primeira = std::ceil(inicio * kSegundosDia / passo - kTolerancia);
    const double ultima = std::floor(fim * kSegundosDia / passo + kTolerancia);
    if (ultima - primeira >= kMaxMarcas) return marcas;
    for (double k = primeira; k <= ultima; ++k)
        marcas.push_back(k * passo / kSegundosDia);
    return marcas;
}

std::vector<std::string> RotulosTempo(const std::vector<DataHora>& marcas, double passo) {
    std::vector<std::string> rotulos;
    rotulos.reserve(marcas.size());
    const char* const hora = passo < 60 ? "hh:nn:ss" : "hh:nn";
    double diaAnterior = NAN;
    for (DataHora m : marcas) {
        // The day of a mark at midnight, even when the day count lands a hair before it.
        const double dia = std::floor(m + kTolerancia / kSegundosDia);
        if (passo >= kSegundosDia)
            rotulos.push_back(FormataDataHora("dd/mm/yyyy", m));
        else if (dia != diaAnterior)
            rotulos.push_back(FormataDataHora(hora, m) + "\n" + FormataDataHora("dd/mm/yyyy", m));
        else
            rotulos.push_back(FormataDataHora(hora, m));
        diaAnterior = dia;
    }
    return rotulos;
}

}  // namespace dativa
