// The figures a quality manager signs: per channel, over the whole document or a time range,
// the extremes with their times, the mean and standard deviation, the mean kinetic temperature,
// and the excursions beyond the channel's limits.
//
// Every figure is weighted by time: a reading stands for the time until the next one, or for one
// interval before a gap and at the end (base/SerieTempo.h). So a series with irregular steps or
// missing readings gives the same figures as the readings a logger would have taken.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Coleta.h"

namespace dativa {

// One stretch of consecutive readings beyond a limit, with no gap inside (a gap ends it: what
// happened there is not known). A reading exactly at the limit is within it.
struct Excursao {
    DataHora inicio = 0;  // the first reading beyond the limit
    DataHora fim = 0;     // the first reading back within it, or the end of the time the last
                          // reading beyond it stands for
    double segundos = 0;  // all of it, wherever the range asked for lies
    double segundosNaFaixa = 0;  // of it, the time its readings within the range stand for
};

// The excursions beyond one limit that have a reading within the range.
struct ExcursoesLimite {
    double segundos = 0;  // time beyond the limit within the range
    int numero = 0;
    std::optional<Excursao> primeira;
    std::optional<Excursao> maisLonga;  // by its time within the range; the first of equals
};

struct ResumoCanal {
    int canal = 1;
    size_t leituras = 0;  // readings within the range
    double minimo = 0, maximo = 0;
    DataHora momentoMinimo = 0, momentoMaximo = 0;  // the first reading at each
    double media = 0, desvioPadrao = 0;
    double segundos = 0;  // time the readings within the range stand for
    // For channels measured in degrees Celsius, with the document's activation energy.
    std::optional<double> temperaturaCinetica;
    LimitesAlarme limites;
    ExcursoesLimite acima, abaixo;
};

// The channels a chart of the document draws: both for two channels, the present one for one.
std::vector<int> CanaisDoDocumento(const COLETA& coleta);
// Channel 1's value is Valor1, channel 2's Valor2.
double ValorCanal(const LEITURA& leitura, int canal);
// Whether a unit names degrees Celsius ("ºC", "°C", "C", "oC").
bool UnidadeCelsius(const std::string& unidade);

// The summary of channel `canal` (1 or 2) over readings timed from `de` to `ate`, both
// included. Nothing when no reading lies there.
std::optional<ResumoCanal> ResumeCanal(const COLETA& coleta, int canal, DataHora de, DataHora ate);
// Over the whole document.
std::optional<ResumoCanal> ResumeCanal(const COLETA& coleta, int canal);

}  // namespace dativa
