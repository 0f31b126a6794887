#include "RelogioLogger.h"

#include <cmath>

namespace dativa {

std::optional<uint32_t> SegundosDoRelogio(DataHora d) {
    const double segundos = std::round((d - SegundosParaData(0)) * 86400.0);
    if (!(segundos >= 0.0) || segundos > static_cast<double>(UINT32_MAX)) return std::nullopt;
    return static_cast<uint32_t>(segundos);
}

}  // namespace dativa
