// The logger's clock counts 32-bit seconds from 01/01/2000 00:00:00: what the computer's clock
// may be written to it.
#pragma once

#include <cstdint>
#include <optional>

#include "FormatoData.h"

namespace dativa {

// The logger time of `d`, or nothing when it falls outside 01/01/2000 00:00:00 to
// 07/02/2136 06:28:15: a clock is never written clamped to the nearest end.
std::optional<uint32_t> SegundosDoRelogio(DataHora d);

}  // namespace dativa
