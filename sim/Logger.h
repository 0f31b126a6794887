// The logger itself: clock, RAM, internal E2PROM (configuration), external E2PROM
// (acquisitions) and the memory commands that reach them. Link matters (waking, discovery,
// speed, faults) are the Responder's. Time comes in as monotonic milliseconds from the caller,
// so the model runs the same under a test's invented clock as under the real one.
#pragma once

#include <cstdint>
#include <optional>

#include "AcquisitionMemory.h"
#include "Protocol.h"
#include "SimState.h"

namespace tessel {

class Logger {
public:
    // The logger takes over `state` at monotonic time nowMs; its clock shows state.clock then.
    Logger(SimState state, int64_t nowMs);

    uint32_t address() const { return s_.address; }

    // The memory commands: 'I', 'J', 'R', 'S', 'P', 'Q', 'B', 'E'.
    static bool knows(uint8_t command);
    // Commands that change what the logger keeps: 'S', 'Q', 'B'.
    static bool writes(uint8_t command);

    // Carries out a request addressed to this logger whose CRC is good and whose length fits its
    // command. Returns the answer with its CRC, or nothing for a command it does not know.
    std::optional<Bytes> execute(const Bytes& frame, int64_t nowMs);

    // Takes the samples that have fallen due up to nowMs.
    void catchUp(int64_t nowMs);

    // Logger time in seconds (not reduced to 32 bits).
    int64_t clockAt(int64_t nowMs) const;

    // The whole state at nowMs, samples caught up.
    SimState snapshot(int64_t nowMs);

    uint8_t readRam(unsigned address, int64_t nowMs) const;
    uint16_t readConfig(unsigned word) const;
    const AcquisitionMemory& memory() const { return mem_; }
    const Acquisition& acquisition() const { return s_.acquisition; }

private:
    struct RamWrite {
        unsigned address;
        uint8_t value;
        uint8_t mask;  // the bits written
    };

    Bytes statusAnswer(uint16_t from) const;
    void writeConfig(unsigned word, uint16_t value);
    void writeRam(const RamWrite* writes, int count, int64_t nowMs);
    void setClock(uint32_t seconds, int64_t nowMs);
    void setStop(bool stop, int64_t nowMs);
    void arm(int64_t nowMs);
    bool takeSample();

    SimState s_;
    AcquisitionMemory mem_;
    int64_t clockBaseMs_;  // logger time in ms at monoBaseMs_
    int64_t monoBaseMs_;
};

}  // namespace tessel
