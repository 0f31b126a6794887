// Frames on the Tessel line: 4-byte address (most significant first), command letter,
// parameters or data, CRC-16 low byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessel {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kBroadcastAddress = 0xFFFFFFFF;

inline uint16_t getWord(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

inline void putWord(Bytes& out, uint16_t w) {
    out.push_back(static_cast<uint8_t>(w >> 8));
    out.push_back(static_cast<uint8_t>(w & 0xFF));
}

uint32_t frameAddress(const Bytes& frame);

// Length, CRC included, of the request whose first n bytes are at p: nullopt while too few
// bytes have arrived to tell, 0 when byte 4 is no command letter the logger knows.
std::optional<std::size_t> requestLength(const uint8_t* p, std::size_t n);

// Builds a frame: address, command letter, payload, CRC (low byte first).
Bytes makeFrame(uint32_t address, uint8_t command, const Bytes& payload);

bool crcIsGood(const Bytes& frame);

}  // namespace tessel
