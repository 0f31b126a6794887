/*
 * Waits that a termination signal can end. installTerminationHandlers blocks SIGINT, SIGTERM and
 * SIGHUP and records a mask that lets them through. Every wait passes that mask to ppoll, so these
 * signals are delivered only inside a wait, where the handler sets a flag and the wait returns -1.
 */
#include "Wait.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <ctime>
#include <initializer_list>

namespace tessel {
namespace {

volatile sig_atomic_t g_terminate = 0;
sigset_t g_waitMask;  // the mask in force during a wait: termination signals let through

void onTerminate(int) {
    g_terminate = 1;
}

// ppoll with the termination signals unblocked; the timeout runs to an absolute deadline.
int pollUntil(pollfd* fds, nfds_t n, int64_t deadlineNs) {
    for (;;) {
        // A signal that arrived before the call is already in the flag, or stays pending until
        // ppoll unblocks it, so it cannot be missed.
        if (g_terminate) return -1;
        timespec ts{};
        timespec* timeout = nullptr;
        if (deadlineNs >= 0) {
            const int64_t left = deadlineNs - monotonicNs();
            if (left <= 0) return 0;
            ts.tv_sec = left / 1000000000;
            ts.tv_nsec = left % 1000000000;
            timeout = &ts;
        }
        const int r = ppoll(fds, n, timeout, &g_waitMask);
        if (r < 0 && errno == EINTR) continue;  // the loop head sees a termination
        // With no descriptors, a zero return loops back, and the loop head returns 0 once the
        // deadline has passed.
        if (r != 0 || n > 0) return r < 0 ? -1 : r;
    }
}

}  // namespace

int64_t monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void installTerminationHandlers() {
    sigset_t block;
    sigemptyset(&block);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&block, sig);
    sigset_t old;
    sigprocmask(SIG_BLOCK, &block, &old);
    // The mask for waits is the caller's previous mask with the three termination signals removed.
    g_waitMask = old;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigdelset(&g_waitMask, sig);

    struct sigaction sa {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &sa, nullptr);
    // With SIGPIPE ignored, writing to a terminal whose other end has gone fails with an error
    // instead of ending the process.
    signal(SIGPIPE, SIG_IGN);
}

bool terminationRequested() {
    return g_terminate != 0;
}

bool sleepUntil(int64_t deadlineNs) {
    return pollUntil(nullptr, 0, deadlineNs) == 0;
}

int waitReadable(int fd, int64_t deadlineNs) {
    pollfd p{fd, POLLIN, 0};
    const int r = pollUntil(&p, 1, deadlineNs);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

bool waitWritable(int fd, int64_t deadlineNs) {
    pollfd p{fd, POLLOUT, 0};
    return pollUntil(&p, 1, deadlineNs) > 0 && (p.revents & POLLOUT);
}

}  // namespace tessel
