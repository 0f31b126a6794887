// Cuts the bytes that arrive from the program into what the logger reacts to: a wake-up
// preamble (a burst of 0xFF bytes), request frames, and junk.
//
// The program writes each frame in one go, so a frame arrives as one burst. A frame is taken
// as soon as the length its command letter implies has arrived; anything else is judged when
// the line has been silent for the gap. 0xFF bytes in front of a frame are a preamble, except
// the last four, which are the frame's broadcast address.
#pragma once

#include <cstdint>
#include <optional>

#include "Protocol.h"

namespace tessel {

struct Unit {
    enum class Kind { WakeUp, Frame, Junk };
    Kind kind;
    Bytes bytes;
};

class Framer {
public:
    static constexpr std::size_t kMinWakeUp = 10;  // shortest run of 0xFF that wakes the logger

    explicit Framer(int gapMs = 5) : gapMs_(gapMs) {}

    void feed(const uint8_t* p, std::size_t n, int64_t nowMs);
    // The next finished unit, if any.
    std::optional<Unit> next(int64_t nowMs);
    // When the bytes held now will count as a finished burst; nothing when none are held.
    std::optional<int64_t> deadline() const;
    void clear() { buffer_.clear(); }

private:
    Unit take(Unit::Kind kind, std::size_t n);

    int gapMs_;
    Bytes buffer_;
    int64_t lastByteMs_ = 0;
};

}  // namespace tessel
