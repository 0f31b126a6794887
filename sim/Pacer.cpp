/*
 * Hands an answer to the terminal in roughly millisecond bursts, each timed against a monotonic
 * clock, so the bytes arrive no faster than a serial line at the given baud would carry them.
 */
#include "Pacer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "Wait.h"

namespace tessel {
namespace {

constexpr int64_t kStuckNs = 200000000;  // the far end reads nothing for this long: give up

// Retries on EINTR and waits on EAGAIN. It gives up when the descriptor stays unwritable for
// kStuckNs, or on any other error.
bool writeAll(int fd, const uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<std::size_t>(w);
        } else if (w < 0 && errno == EAGAIN) {
            if (!waitWritable(fd, monotonicNs() + kStuckNs)) return false;
        } else if (!(w < 0 && errno == EINTR)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool sendPaced(int fd, const Bytes& bytes, int baud, int64_t startNs) {
    // At least one byte per burst, since 9600/10000 is 0. At 115200 baud a burst is 11 bytes,
    // written once 11 bytes' line time (954861 ns) has passed since startNs.
    const std::size_t perMs = std::max<std::size_t>(1, static_cast<std::size_t>(baud) / 10000);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const std::size_t upto = std::min(bytes.size(), sent + perMs);
        if (!sleepUntil(startNs + lineTimeNs(upto, baud))) return false;
        if (!writeAll(fd, bytes.data() + sent, upto - sent)) return false;
        sent = upto;
    }
    return true;
}

}  // namespace tessel
