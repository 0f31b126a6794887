// What the chart draws for limits and gaps, computed without a window: the readings beyond a
// limit, grouped in runs, where a line must break, and a value range that holds the limits.
#pragma once

#include <vector>

#include "Coleta.h"

namespace dativa {

// The readings of one channel beyond one limit (above an upper one, below a lower one), and the
// middle between each run of them and the next, where the marks' line breaks.
struct PontosMarcados {
    std::vector<DataHora> momentos;
    std::vector<double> valores;
    std::vector<DataHora> quebras;
};
PontosMarcados PontosAlem(const std::vector<LEITURA>& leituras, double intervalo, int canal,
                          double limite, bool acima);

// The middle of every gap of the readings (two readings further apart than 1.5 intervals).
std::vector<DataHora> MeiosLacunas(const std::vector<LEITURA>& leituras, double intervalo);

// Where a reading lies against the limits of the channels a chart of the document shows; the
// first channel beyond a limit decides.
enum class Alem { Dentro, Acima, Abaixo };
Alem EstadoLeitura(const COLETA& coleta, size_t j);

// A value range widened, when needed, to show the limits with a little room beyond them.
Limites IncluiAlarmes(Limites faixa, const LimitesAlarme& alarmes);

}  // namespace dativa
