// CRC-16 of the Tessel link (reflected polynomial 0x8408, initial value 0xFFFF, no final XOR).
// Shared by the library and the logger simulator: both ends of the line must agree bit for bit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace comlinka {

constexpr uint16_t Crc16(const uint8_t* dados, std::size_t n) {
    uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= dados[i];
        for (int b = 0; b < 8; ++b)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0x8408) : crc >> 1;
    }
    return crc;
}

// Appends the CRC of the first n bytes behind them, low byte first.
constexpr void AnexaCrc(uint8_t* quadro, std::size_t n) {
    const uint16_t crc = Crc16(quadro, n);
    quadro[n] = static_cast<uint8_t>(crc & 0xFF);
    quadro[n + 1] = static_cast<uint8_t>(crc >> 8);
}

// An answer is valid when the CRC of all its bytes but the last two equals those two, low first.
constexpr bool CrcConfere(const uint8_t* quadro, std::size_t n) {
    if (n < 2) return false;
    const uint16_t crc = Crc16(quadro, n - 2);
    return quadro[n - 2] == (crc & 0xFF) && quadro[n - 1] == (crc >> 8);
}

}  // namespace comlinka
