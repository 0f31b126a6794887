#include "Waveform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessel {
namespace {

// A well-mixed 64-bit hash (splitmix64 finaliser): the jitter of one second does not hint at
// the next.
uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

uint16_t Waveform::rawAt(int64_t loggerTime) const {
    double v = base;
    if (periodS > 0)
        v += amplitude * std::sin(2 * std::numbers::pi * static_cast<double>(loggerTime) / periodS);
    if (noise != 0) {
        const double unit =
            static_cast<double>(mix(static_cast<uint64_t>(loggerTime)) >> 11) / 9007199254740992.0;
        v += noise * (2 * unit - 1);
    }
    return static_cast<uint16_t>(std::clamp(std::lround(v), 0L, 16383L));
}

}  // namespace tessel
