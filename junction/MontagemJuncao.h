// Building a junction from the documents of the open chart windows: one entry per document,
// and the checks of the junction command before a junction window is made.
#pragma once

#include <optional>
#include <vector>

#include "Coleta.h"
#include "NodoJuncao.h"

namespace dativa {

// One junction entry from a chart's document: its names, units, interval, channels and dates,
// the common bounds of both channels as `ValorMinimo` and `ValorMaximo`, and a copy of the
// readings.
Nodo_Juncao PreencheNodoJuncao(const COLETA& documento);

// The junction command over the documents of the open chart windows, in the main window's
// child order. Fewer than two charts: the error "Número insuficiente de gráficos abertos.";
// more than two units or more than eight channels: the warning of that limit. Each refusal
// gives nothing. Otherwise the entries with the first unit for the left value axis and the
// second (possibly empty) for the right one. Readings are copied only once the checks pass.
std::optional<Juncao> JuncaoDosGraficos(const std::vector<const COLETA*>& documentos);

}  // namespace dativa
