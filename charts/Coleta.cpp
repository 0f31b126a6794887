#include "Coleta.h"

#include <algorithm>
#include <cmath>

namespace dativa {

double ValorEngenharia(int32_t bruto, uint16_t fator, int32_t casas) {
    // The product is an integer before it becomes a real. It is taken 64 bits wide: a widened
    // axis bound times a large scale factor does not fit 32 bits, and wrapping would turn the
    // top of an axis negative.
    const int64_t produto = static_cast<int64_t>(bruto) * fator;
    return static_cast<double>(produto) / std::pow(10.0, casas);
}

Limites LimitesCanal1(const COLETA& c) {
    return {ValorEngenharia(c.MinBruto1, c.FatorEscala, c.CasasDecimais1),
            ValorEngenharia(c.MaxBruto1, c.FatorEscala, c.CasasDecimais1)};
}

Limites LimitesCanal2(const COLETA& c) {
    return {ValorEngenharia(c.MinBruto2, c.FatorEscala, c.CasasDecimais2),
            ValorEngenharia(c.MaxBruto2, c.FatorEscala, c.CasasDecimais2)};
}

Limites LimitesComuns(const COLETA& c) {
    const Limites um = LimitesCanal1(c), dois = LimitesCanal2(c);
    return {std::min(um.minimo, dois.minimo), std::max(um.maximo, dois.maximo)};
}

}  // namespace dativa
