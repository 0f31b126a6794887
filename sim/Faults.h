// Faults played on demand, frame by frame. They touch only frames whose command letter is in
// the chosen set, so a test can spoil the data exchange and still let the connection come up.
#pragma once

#include <cstdint>
#include <random>

#include "Protocol.h"
#include "SimState.h"

namespace tessel {

class FaultPlan {
public:
    struct Decision {
        bool silent = false;    // the frame is lost: not carried out, not answered
        bool garbage = false;   // the answer is replaced by random bytes
        bool badCrc = false;    // the answer's CRC is spoiled
        uint32_t lateMs = 0;    // extra wait before answering
        bool hangUp = false;    // drop the line after this answer
        uint32_t replugMs = 0;  // the terminal goes away this long after this answer
    };

    explicit FaultPlan(const FaultSettings& s);

    bool appliesTo(uint8_t command) const;
    // The faults for the next frame the logger would answer; counts it down.
    Decision next();
    // Spoils an answer as the decision says.
    void spoil(Bytes& answer, const Decision& d);

private:
    FaultSettings s_;
    uint32_t answered_ = 0;
    std::mt19937 random_;
};

}  // namespace tessel
