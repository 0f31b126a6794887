// A frame with its CRC appended, as it goes on the wire.
#pragma once

#include <cstdint>
#include <vector>

#include "Crc16.h"

namespace teste {

inline std::vector<uint8_t> ComCrc(std::vector<uint8_t> quadro) {
    const std::size_t n = quadro.size();
    quadro.resize(n + 2);
    comlinka::AnexaCrc(quadro.data(), n);
    return quadro;
}

}  // namespace teste
