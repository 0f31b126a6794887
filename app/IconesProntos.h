// The toolbar's pictures, drawn when the program was built: one per name of kBotoesComIcone,
// in that order, each kLadoIcone × kLadoIcone pixels of premultiplied ARGB, row by row.
#pragma once

#include <array>
#include <cstdint>

#include "DesenhoIcones.h"

namespace dativa {

using PixelsIcone = std::array<uint32_t, kLadoIcone * kLadoIcone>;
extern const std::array<PixelsIcone, kBotoesComIcone.size()> kIconesProntos;

}  // namespace dativa
