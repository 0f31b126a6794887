// The bare Qt and QCustomPlot the chart window is judged against: in the same MDI area, a plot
// of the chart's size drawing the same readings with a cross-hair on its own buffered layer, a
// list view over the same lines and a text window with the same information, and nothing of the
// program's own.
#pragma once

#include <QPointF>
#include <QSize>
#include <array>
#include <string>
#include <vector>

#include "Coleta.h"
#include "PlotComCruz.h"

class QCustomPlot;
class QCPItemLine;
class QMdiArea;

namespace dativa::bancada {

struct GraficoBase {
    QCustomPlot* plot = nullptr;
    std::array<QCPItemLine*, 4> cruz{};  // two outlines under the two lines, as the chart has
    // Or the chart's own cross-hair, painted over the plot, on a plot with nothing else of the
    // chart: what the chart window adds to it (its read-out) is then all that differs.
    PlotComCruz* cruzPintada = nullptr;
};

// The plot alone, at `tamanho`, in a sub-window of `mdi` that owns it; its cross-hair on the
// plot's buffered overlay layer, or the chart's own when `cruzPintada`.
GraficoBase AbreGraficoBase(QMdiArea& mdi, const COLETA& c, QSize tamanho,
                            bool cruzPintada = false);
// The plot with its list and information windows.
GraficoBase AbreJanelasBase(QMdiArea& mdi, const COLETA& c, QSize tamanho);
// The cross-hair moved to `ponto`, and its layer drawn again or its strips marked for repaint
// (the paint happens when the events are processed).
void MoveCruzBase(GraficoBase& g, QPointF ponto);

}  // namespace dativa::bancada
