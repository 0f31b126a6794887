/*
 * Reads the big-endian address of a frame, tells a request's full length from its command letter,
 * and builds or checks frames with a CRC computed by the comlinka routines.
 */
#include "Protocol.h"

#include "comlib/Crc16.h"

namespace tessel {

uint32_t frameAddress(const Bytes& frame) {
    // A frame too short to hold an address yields address 0.
    if (frame.size() < 4) return 0;
    return static_cast<uint32_t>(frame[0]) << 24 | static_cast<uint32_t>(frame[1]) << 16 |
           static_cast<uint32_t>(frame[2]) << 8 | frame[3];
}

std::optional<std::size_t> requestLength(const uint8_t* p, std::size_t n) {
    if (n < 5) return std::nullopt;
    switch (p[4]) {
        case 'I':
        case 'J':
        case 'R':
        case 'P':
        case 'D':
        case 'C':
        case 'E':
            // A return of 10 is the 5 header bytes, 3 parameter bytes and the 2-byte CRC.
            return 10;
        case 'S':
        case 'B':
            return 12;
        case 'Q':
            // Byte 7 holds the number of words that follow the parameters.
            if (n < 8) return std::nullopt;
            // For example, 'Q' with byte 7 = 3 is 10 + 6 = 16 bytes long.
            return 10 + 2 * static_cast<std::size_t>(p[7]);
        default:
            return 0;
    }
}

Bytes makeFrame(uint32_t address, uint8_t command, const Bytes& payload) {
    Bytes f;
    f.reserve(payload.size() + 7);
    for (int shift = 24; shift >= 0; shift -= 8)
        f.push_back(static_cast<uint8_t>(address >> shift));
    f.push_back(command);
    f.insert(f.end(), payload.begin(), payload.end());
    // Room for the CRC is made first. AnexaCrc is then given the length of everything before it.
    f.resize(f.size() + 2);
    comlinka::AnexaCrc(f.data(), f.size() - 2);
    return f;
}

bool crcIsGood(const Bytes& frame) {
    return comlinka::CrcConfere(frame.data(), frame.size());
}

}  // namespace tessel
