// The junction at its capacity: eight charts of 20001 readings over one day, so the time base
// steps by the second (86401 points).
#pragma once

#include <string>
#include <vector>

#include "NodoJuncao.h"

namespace dativa::bancada {

inline constexpr int kLeiturasJuncao = 20001;
inline constexpr int kGraficosJuncao = 8;

inline std::vector<Nodo_Juncao> JuncaoDeUmDia() {
    const DataHora inicio = 45000.0;
    const double passo = (86399.0 / 86400.0) / (kLeiturasJuncao - 1);  // a day less one second
    std::vector<Nodo_Juncao> nodos(kGraficosJuncao);
    for (int g = 0; g < kGraficosJuncao; ++g) {
        Nodo_Juncao& n = nodos[g];
        n.NomeCanal1 = "Canal " + std::to_string(g + 1) + " ";
        n.Unidade1 = g % 2 ? "l/h" : "ºC";
        n.NumCanais = 1;
        n.TipoCanal1 = 0;
        n.Intervalo = passo * 86400;
        n.Leituras.resize(kLeiturasJuncao);
        for (int i = 0; i < kLeiturasJuncao; ++i)
            n.Leituras[i] = {((i * 7919 + g * 131) % 1000) / 10.0, 0, inicio + i * passo};
        n.DataInicial = n.Leituras.front().Momento;
        n.DataFinal = n.Leituras.back().Momento;
    }
    return nodos;
}

}  // namespace dativa::bancada
