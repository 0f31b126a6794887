// The logger's behaviour on the line: it sleeps until a preamble wakes it, answers discovery
// in its own slot, picks a line speed on connect, passes memory commands to the Logger, ignores
// what is not for it, plays the faults it was told to, and falls asleep again when left alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Faults.h"
#include "Framer.h"
#include "Logger.h"

namespace tessel {

class Responder {
public:
    struct Outcome {
        std::optional<Bytes> answer;
        uint32_t extraDelayMs = 0;  // on top of the turnaround
        bool hangUp = false;        // drop the line once the answer is out
        uint32_t replugMs = 0;      // then the terminal is gone this long, same link after
        bool wrote = false;         // a write command was carried out
        std::string note;           // what happened, for the trace
    };

    Responder(Logger& logger, const LinkSettings& link, const FaultSettings& faults);

    Outcome handle(const Unit& unit, int64_t nowMs);
    // The last byte of an answer left at nowMs.
    void answerSent(int64_t nowMs) { keepAwake(nowMs); }
    bool awake(int64_t nowMs) const { return nowMs < awakeUntilMs_; }
    const LinkSettings& link() const { return link_; }

    // The speed bit the logger picks from an offer (bit 1 = 9600 ... bit 5 = 115200).
    static uint8_t chooseSpeed(uint8_t offer, int maxSpeedBit);

private:
    Outcome frame(const Bytes& f, int64_t nowMs);
    // The answer to a 'P' request with the unit and title padded as the link says.
    Bytes paddedConfig(const Bytes& request) const;
    void keepAwake(int64_t nowMs) { awakeUntilMs_ = nowMs + link_.idleMs; }

    Logger& logger_;
    LinkSettings link_;
    FaultPlan faults_;
    int64_t awakeUntilMs_ = INT64_MIN;
};

}  // namespace tessel
