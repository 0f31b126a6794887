// A chart series whose line breaks where readings are missing: given the middles of its gaps,
// it draws no line across them, at any zoom, whatever points QCustomPlot's sampling keeps.
#pragma once

#include <qcustomplot.h>

#include <vector>

namespace dativa {

class SerieLacunas : public QCPGraph {
public:
    SerieLacunas(QCPAxis* eixoTempo, QCPAxis* eixoValores) : QCPGraph(eixoTempo, eixoValores) {}

    // Keys (seconds since 1970) in the middle of each gap, ascending; none draws every line.
    void setaMeiosLacunas(std::vector<double> meios) { meios_ = std::move(meios); }

protected:
    // The points the line is drawn through, with a NaN point wherever two consecutive ones
    // straddle a gap's middle: QCustomPlot leaves a NaN point's segments undrawn.
    void getOptimizedLineData(QVector<QCPGraphData>* dados,
                              const QCPGraphDataContainer::const_iterator& inicio,
                              const QCPGraphDataContainer::const_iterator& fim) const override;

private:
    std::vector<double> meios_;
};

}  // namespace dativa
