// The colours of readings beyond a chart's limits, the same on screen and on paper: above an
// upper limit, below a lower one.
#pragma once

#include <QColor>
#include <optional>

#include "PontosLimites.h"

namespace dativa {

inline QColor CorAcima() {
    return QColor(255, 128, 0);
}

inline QColor CorAbaixo() {
    return QColor(140, 0, 200);
}

// The colour of reading j (from 0) in a list: beyond a limit of a channel the chart shows, or
// nothing.
inline std::optional<QColor> CorLeitura(const COLETA& coleta, size_t j) {
    switch (EstadoLeitura(coleta, j)) {
        case Alem::Acima:
            return CorAcima();
        case Alem::Abaixo:
            return CorAbaixo();
        case Alem::Dentro:
            break;
    }
    return std::nullopt;
}

}  // namespace dativa
