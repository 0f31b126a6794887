// Where the time axis puts its labels: on round times (whole seconds, minutes, hours or days)
// at a step chosen from the span in view, as many as fit the axis without two labels touching.
// Plain arithmetic on date-times: the chart widget measures the texts and draws them.
#pragma once

#include <string>
#include <vector>

#include "FormatoData.h"

namespace dativa {

// Seconds between two labels: the smallest round step (1, 2, 5, 10, 15, 30 seconds or minutes,
// 1, 2, 3, 6, 12 hours, 1, 2, 5, 10, 20, 50... days) that leaves at least `larguraRotulo`
// pixels from one label's centre to the next on an axis of `larguraEixo` pixels showing
// `segundos` seconds. Spans that are not a positive number give one second.
double PassoRotulosTempo(double segundos, double larguraEixo, double larguraRotulo);

// The multiples of `passo` seconds (counted from midnight) from `inicio` to `fim`, both
// included. Empty when the range or the step is not usable.
std::vector<DataHora> MarcasTempo(DataHora inicio, DataHora fim, double passo);

// One label per mark: the time ("hh:nn:ss" for steps under a minute, else "hh:nn") with the
// date ("dd/mm/yyyy") on a second line at the first mark and wherever the day changes; the
// date alone for steps of a day or more.
std::vector<std::string> RotulosTempo(const std::vector<DataHora>& marcas, double passo);

}  // namespace dativa
