/*
 * Buffers arriving bytes with the time of the last one. next() cuts units from the front: a run of
 * 0xFF bytes is split from what follows it, and a frame is cut once requestLength says it is
 * complete. Whatever is left when the line has been silent for the gap becomes junk.
 */
#include "Framer.h"

namespace tessel {

void Framer::feed(const uint8_t* p, std::size_t n, int64_t nowMs) {
    if (n == 0) return;
    buffer_.insert(buffer_.end(), p, p + n);
    lastByteMs_ = nowMs;
}

std::optional<int64_t> Framer::deadline() const {
    if (buffer_.empty()) return std::nullopt;
    return lastByteMs_ + gapMs_;
}

Unit Framer::take(Unit::Kind kind, std::size_t n) {
    Unit u{kind, Bytes(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n))};
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
    return u;
}

std::optional<Unit> Framer::next(int64_t nowMs) {
    if (buffer_.empty()) return std::nullopt;
    const bool burstOver = nowMs - lastByteMs_ >= gapMs_;

    std::size_t ff = 0;
    while (ff < buffer_.size() && buffer_[ff] == 0xFF)
        ++ff;
    if (ff == buffer_.size()) {
        if (!burstOver) return std::nullopt;
        return take(ff >= kMinWakeUp ? Unit::Kind::WakeUp : Unit::Kind::Junk, ff);
    }
    // For example, 14 leading 0xFF bytes give a 10-byte wake-up and leave four for the frame's
    // address, while 8 give 4 bytes of junk.
    if (ff > 4) {
        const std::size_t preamble = ff - 4;
        return take(preamble >= kMinWakeUp ? Unit::Kind::WakeUp : Unit::Kind::Junk, preamble);
    }

    // When no length can be told yet, or the buffer is still short of it, the bytes wait; once the
    // burst is over, they are all dropped together as junk.
    const auto length = requestLength(buffer_.data(), buffer_.size());
    if (length && *length > 0 && buffer_.size() >= *length) return take(Unit::Kind::Frame, *length);
    if (burstOver) return take(Unit::Kind::Junk, buffer_.size());
    return std::nullopt;
}

}  // namespace tessel
