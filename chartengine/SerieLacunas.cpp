/*
 * Breaks the drawn line at each gap by splicing NaN points into the points QCPGraph's sampling
 * keeps, at most one per consecutive pair.
 */
#include "SerieLacunas.h"

#include <algorithm>
#include <limits>

namespace dativa {

void SerieLacunas::getOptimizedLineData(QVector<QCPGraphData>* dados,
                                        const QCPGraphDataContainer::const_iterator& inicio,
                                        const QCPGraphDataContainer::const_iterator& fim) const {
    QCPGraph::getOptimizedLineData(dados, inicio, fim);
    if (meios_.empty() || !dados || dados->size() < 2) return;
    QVector<QCPGraphData> partidos;
    partidos.reserve(dados->size() + 16);
    partidos.append(dados->front());
    for (qsizetype i = 1; i < dados->size(); ++i) {
        const double de = (*dados)[i - 1].key, ate = (*dados)[i].key;
        // This is the first middle strictly after `de`: with middles {10, 50}, keys 8 and 12 get a
        // NaN at 10, while keys 12 and 40 get none.
        const auto meio = std::upper_bound(meios_.begin(), meios_.end(), de);
        if (meio != meios_.end() && *meio < ate)
            partidos.append(QCPGraphData(*meio, std::numeric_limits<double>::quiet_NaN()));
        partidos.append((*dados)[i]);
    }
    *dados = std::move(partidos);
}

}  // namespace dativa
