// A junction overlays several acquisition documents on one chart. Each document becomes one
// entry, copied from a chart window or read from a ".djn" file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Coleta.h"

namespace dativa {

// The junction chart has eight channel series and two value axes.
inline constexpr int kMaxCanaisJuncao = 8;
inline constexpr int kMaxUnidadesJuncao = 2;

struct Nodo_Juncao {
    std::string NomeCanal1;  // UTF-8 inside the program; Windows-1252 in files
    std::string NomeCanal2;
    std::string Unidade1;
    std::string Unidade2;
    double Intervalo = 0;     // seconds
    int32_t NumCanais = 0;    // 1 = one channel, 2 or more = two channels
    int32_t TipoCanal1 = -1;  // input type, -1 = channel absent
    int32_t TipoCanal2 = -1;
    DataHora DataInicial = 0;
    DataHora DataFinal = 0;
    double ValorMinimo = 0;  // bounds shown by the source chart
    double ValorMaximo = 0;
    // Decimals of each channel's values: the document's, or those a ".djn" file wrote.
    int32_t CasasDecimais1 = 0;
    int32_t CasasDecimais2 = 0;
    std::vector<LEITURA> Leituras;  // in time order
    // The name of the chart window it came from, for the legend; ".djn" files do not keep it.
    std::string Titulo;
    // The limits of the chart it came from, per channel, marked on the junction as on the
    // chart; ".djn" files do not keep them.
    std::array<LimitesAlarme, 2> Limites;
};

// What a ".djn" file holds: the units of the two value axes and the entries, in order.
struct Juncao {
    std::string UnidadeEsquerda;
    std::string UnidadeDireita;  // may be empty
    std::vector<Nodo_Juncao> Nodos;
};

}  // namespace dativa
