// The signal a channel's sensor sees: a sine around a base value plus a deterministic jitter,
// both functions of logger time, so a reading can be recomputed for any instant.
#pragma once

#include <cstdint>

namespace tessel {

struct Waveform {
    double base = 2500;      // raw counts
    double amplitude = 500;  // raw counts
    double periodS = 86400;  // seconds; 0 or less means no sine
    double noise = 5;        // raw counts of jitter, either side

    // Raw reading at a logger time, 0..16383.
    uint16_t rawAt(int64_t loggerTime) const;
};

}  // namespace tessel
