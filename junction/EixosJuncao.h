// What the junction chart draws, worked out apart from the window: the time base over the
// junction's whole range, which channel of which entry each channel series
// plots with its title and value axis, and the fixed limits of a value axis.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NodoJuncao.h"

namespace dativa {

// Step of the time base, in days, for a junction from `inicial` to `final`: one second under
// a day, one hour up to 30 days, one day beyond, and as many whole days as keep the time base
// within 86402 points over spans of more than 86400 days.
double PassoLinhaDoTempo(DataHora inicial, DataHora final);

// Every step from `inicial` while it is not past `final`, then the first step past it. Steps
// are counted, not summed, so a day of seconds does not drift. Empty for a range that is not
// a number.
std::vector<DataHora> LinhaDoTempo(DataHora inicial, DataHora final);

enum class LadoEixo { Esquerdo, Direito };

// The value axis channel series `serie` (1..8) sits on when its unit matches neither axis.
LadoEixo LadoDeProjeto(int serie);

struct SerieJuncao {
    size_t nodo = 0;  // index of the entry
    int canal = 1;    // 1: plots Valor1, 2: plots Valor2
    std::string titulo;
    LadoEixo lado = LadoEixo::Esquerdo;
};

// The channel series in order, from series 1, at most eight. A one-channel entry takes one
// series for the channel it has (channel 1 when it has both), titled with that channel's name
// and unit; an entry of two or more channels takes two, channel 1 then channel 2; an entry
// without channels takes none. A series goes to the axis whose unit equals its channel's unit
// (the left one first), else it keeps the axis it was made with.
std::vector<SerieJuncao> SeriesJuncao(const std::vector<Nodo_Juncao>& nodos,
                                      const std::string& unidadeEsquerda,
                                      const std::string& unidadeDireita);

// The legend's name of a channel series, telling the charts apart: the chart's title (for an
// entry without one, "Gráfico" and the entry's number from 1), " - ", the channel's name (else
// "Canal 1" or "Canal 2") and its unit: "TANQUE 3 - Canal 1 ºC".
std::string LegendaSerie(const std::vector<Nodo_Juncao>& nodos, const SerieJuncao& serie);

// Fixed limits of a value axis over plotted values from `menor` to `maior`: a tenth of each
// value's size beyond it (0.9 x menor and 1.1 x maior for positive values), so that negative
// values stay inside too. Nothing when the range collapses (every value 0).
std::optional<std::pair<double, double>> LimitesValores(double menor, double maior);

}  // namespace dativa
