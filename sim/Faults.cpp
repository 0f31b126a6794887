/*
 * FaultPlan counts down a copy of the FaultSettings, one frame per call to next(). A silent frame
 * takes precedence over everything else. Otherwise garbage is used before badCrc, lateness is
 * added, and a hang-up or replug fires at an exact count of answered frames. spoil applies the
 * decision with the same seeded generator, so one seed replays the same faults.
 */
#include "Faults.h"

#include <algorithm>

namespace tessel {

FaultPlan::FaultPlan(const FaultSettings& s) : s_(s), random_(s.seed) {}

bool FaultPlan::appliesTo(uint8_t command) const {
    return command != 0 && s_.commands.find(static_cast<char>(command)) != std::string::npos;
}

FaultPlan::Decision FaultPlan::next() {
    Decision d;
    // Silent frames return before answered_ is counted, so they do not bring hangupAfter or
    // replugAfter closer.
    if (s_.silent > 0) {
        --s_.silent;
        d.silent = true;
        return d;
    }
    if (s_.garbage > 0) {
        --s_.garbage;
        d.garbage = true;
    } else if (s_.badCrc > 0) {
        --s_.badCrc;
        d.badCrc = true;
    }
    // A negative lateFrames delays every frame; a positive one counts down to zero, and then the
    // fixed delay stops.
    if (s_.lateMs > 0 && s_.lateFrames != 0) {
        d.lateMs = s_.lateMs;
        if (s_.lateFrames > 0) --s_.lateFrames;
    }
    if (s_.lateRandomMs > 0)
        d.lateMs = std::max(d.lateMs,
                            std::uniform_int_distribution<uint32_t>(0, s_.lateRandomMs)(random_));
    ++answered_;
    // The count starts at 1 and is compared for equality, so hangupAfter = 3 drops the line after
    // the third answer and only once.
    d.hangUp = s_.hangupAfter != 0 && answered_ == s_.hangupAfter;
    if (s_.replugAfter != 0 && answered_ == s_.replugAfter) d.replugMs = s_.replugMs;
    return d;
}

void FaultPlan::spoil(Bytes& answer, const Decision& d) {
    if (answer.size() < 2) return;
    if (d.garbage) {
        std::uniform_int_distribution<int> byte(0, 255);
        for (auto& b : answer)
            b = static_cast<uint8_t>(byte(random_));
    }
    // Random bytes can happen to pass the CRC check; in that case the last byte is inverted as
    // well.
    if (d.badCrc || (d.garbage && crcIsGood(answer))) answer.back() ^= 0xFF;
}

}  // namespace tessel
