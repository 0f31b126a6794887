// Monotonic time and waits that a termination signal (SIGINT, SIGTERM, SIGHUP) cuts short.
#pragma once

#include <cstdint>

namespace tessel {

int64_t monotonicNs();
inline int64_t monotonicMs() {
    return monotonicNs() / 1000000;
}

// Blocks the termination signals outside the waits below and records their arrival.
void installTerminationHandlers();
bool terminationRequested();

// Waits until the monotonic deadline; false when a termination signal came first.
bool sleepUntil(int64_t deadlineNs);
// Waits for fd to become readable or for the deadline (negative: none): 1 readable,
// 0 deadline reached, -1 termination signal.
int waitReadable(int fd, int64_t deadlineNs);
// Waits for fd to take more bytes, at most until the deadline; false otherwise.
bool waitWritable(int fd, int64_t deadlineNs);

}  // namespace tessel
