// What one junction chart can show: at most two engineering units (left and right value axes)
// and at most eight channels (its channel series).
#pragma once

#include <string>
#include <vector>

#include "NodoJuncao.h"

namespace dativa {

// Counts the distinct units of the present channels, in entry order: the first entry gives
// the first unit (and the second, when its channel 2 differs), every later channel whose unit
// matches neither becomes the second unit and counts once more. Units compare as exact texts.
// The units found go to `primeira` (left axis) and `segunda` (right axis).
int VerificaExcessoUnidades(const std::vector<Nodo_Juncao>& nodos, std::string& primeira,
                            std::string& segunda);

// The channels the entries take on the chart: the sum of their `NumCanais`.
long long SomaCanais(const std::vector<Nodo_Juncao>& nodos);

// Checks both limits, units first. On a breach shows its warning ("As unidades de engenharia
// excedem o limite do gráfico de junção" or "O número de canais excede a resolução do
// gráfico") and returns false.
bool ValidaLimitesJuncao(const std::vector<Nodo_Juncao>& nodos);

}  // namespace dativa
