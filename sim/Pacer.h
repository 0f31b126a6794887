// Sends an answer with the timing of a real serial line: 10 bit times per byte (start bit,
// 8 data bits, stop bit), each byte handed over when it would have fully arrived.
#pragma once

#include <cstdint>

#include "Protocol.h"

namespace tessel {

// Nanoseconds a line at `baud` takes for n bytes.
inline int64_t lineTimeNs(std::size_t n, int baud) {
    return static_cast<int64_t>(n) * 10 * 1000000000 / baud;
}

// Writes `bytes` to fd as a line at `baud` that starts sending at startNs would deliver them,
// in chunks of about a millisecond, against absolute deadlines. False when a termination signal
// interrupted it or the far end stopped taking bytes.
bool sendPaced(int fd, const Bytes& bytes, int baud, int64_t startNs);

}  // namespace tessel
