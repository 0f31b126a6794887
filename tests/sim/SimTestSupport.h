// Helpers shared by the simulator's tests: requests as the program builds them, a small logger
// on an invented clock, and the program's own reading of a downloaded memory.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "Protocol.h"
#include "SimState.h"
#include "sim/Logger.h"

namespace simtest {

using tessel::Bytes;

constexpr uint32_t kAddress = 0x00ABCDEF;
constexpr uint32_t kStart = 700000000;  // logger time when a test logger is created

// Request: address, command letter, three parameter bytes, data words, CRC.
Bytes request(char command, uint8_t p5, uint8_t p6, uint8_t p7,
              const std::vector<uint16_t>& words = {}, uint32_t address = kAddress);

// Words of an answer's data (from byte 5 to the CRC).
std::vector<uint16_t> answerWords(const Bytes& answer);

// A logger with a linear memory of `memoryWords` words, nothing acquired, nothing armed, a
// one-second interval, and a channel whose every second reads differently, so a reading put at
// the wrong time shows.
tessel::SimState testLogger(uint32_t memoryWords = 64);

// Sets the configuration words that arming reads.
void configure(tessel::SimState& s, uint16_t interval, uint8_t startMode, uint8_t endMode,
               uint32_t startDate = 0, uint32_t endValue = 0);

// A logger running on a clock the test moves by hand.
class Bench {
public:
    explicit Bench(const tessel::SimState& s) : logger(s, 0) {}

    Bytes ask(const Bytes& req);
    std::vector<uint16_t> askWords(const Bytes& req) { return answerWords(ask(req)); }
    void advanceSeconds(int64_t s) { nowMs += s * 1000; }
    void arm() { ask(request('B', 0xAD, 8, 1, {1})); }
    int64_t clock() const { return logger.clockAt(nowMs); }

    tessel::Logger logger;
    int64_t nowMs = 0;
};

struct Reading {
    int64_t time;
    uint16_t raw;
    bool operator==(const Reading&) const = default;
};

inline void PrintTo(const Reading& r, std::ostream* os) {
    *os << r.time << ":" << r.raw;
}

// Downloads the acquisitions the way the program's collection does (configuration, memory
// size, status, blocks), then turns the memory image into readings as the program does: the
// wrapped-memory reordering, the start time, the time marks.
std::vector<Reading> collect(Bench& b);

}  // namespace simtest
