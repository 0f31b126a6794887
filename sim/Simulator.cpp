/*
 * Runs the simulated logger behind a pseudo-terminal until a termination signal arrives. run loads
 * the state file, or creates a default state when the file is missing, and builds the Logger and
 * Responder from that state with the command-line overrides applied. It then opens the line and
 * loops: it waits for bytes, feeds them to the framer and passes each complete unit to serve.
 * serve gets the responder's outcome, delays by the turnaround, sends the answer paced to the baud
 * rate, saves when the command wrote, and reopens the line on a replug or hang-up. fileState_
 * keeps the state as read, so save writes the file's own settings back instead of the overrides.
 */
#include "Simulator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "LoggerTime.h"
#include "Pacer.h"
#include "StateFile.h"
#include "Wait.h"

namespace tessel {
namespace {

// Nanoseconds per millisecond: monotonicNs values are divided by it wherever the framer, responder
// or logger take milliseconds.
constexpr int64_t kMs = 1000000;

}  // namespace

// Copies the file's state and replaces only the fields the command line gave. The result seeds the
// logger and responder for this run and is never saved as it stands.
SimState Simulator::effectiveState() const {
    SimState s = fileState_;
    const Options& o = options_;
    if (o.speedup) s.speedup = *o.speedup;
    if (o.discoverySlot) s.link.discoverySlot = *o.discoverySlot;
    if (o.maxSpeedBit) s.link.maxSpeedBit = *o.maxSpeedBit;
    if (o.turnaroundMs) s.link.turnaroundMs = *o.turnaroundMs;
    if (o.idleMs) s.link.idleMs = *o.idleMs;
    if (o.confirm) s.link.confirm = *confirmNamed(*o.confirm);
    if (o.textPadding) s.link.textPadding = *paddingNamed(*o.textPadding);
    if (o.markEvery) s.markEvery = *o.markEvery;
    if (o.silent) s.faults.silent = *o.silent;
    if (o.badCrc) s.faults.badCrc = *o.badCrc;
    if (o.garbage) s.faults.garbage = *o.garbage;
    if (o.lateMs) s.faults.lateMs = *o.lateMs;
    if (o.lateFrames) s.faults.lateFrames = *o.lateFrames;
    if (o.lateRandomMs) s.faults.lateRandomMs = *o.lateRandomMs;
    if (o.hangupAfter) s.faults.hangupAfter = *o.hangupAfter;
    if (o.replugAfter) s.faults.replugAfter = *o.replugAfter;
    if (o.replugMs) s.faults.replugMs = *o.replugMs;
    if (o.faultCommands) s.faults.commands = *o.faultCommands;
    return s;
}

int Simulator::run() {
    originNs_ = monotonicNs();
    const auto clockNow = static_cast<uint32_t>(loggerTimeNow());
    bool created = false;
    if (options_.statePath) {
        struct stat st {};
        // Only a missing file (ENOENT) starts a fresh state, with model kModelCounter unless one
        // was given; any other stat result goes to loadState, which reports why the file cannot be
        // read.
        if (stat(options_.statePath->c_str(), &st) != 0 && errno == ENOENT) {
            fileState_ = defaultState(clockNow, options_.model.value_or(kModelCounter));
            // Marks that the new state must be written once the logger exists, so the file appears
            // even when the run ends early.
            created = true;
        } else {
            try {
                fileState_ = loadState(*options_.statePath, clockNow);
            } catch (const StateError& e) {
                std::fprintf(stderr, "tessel-sim: bad state file: %s\n", e.what());
                return 2;
            }
        }
    } else {
        fileState_ = defaultState(clockNow, options_.model.value_or(kModelCounter));
    }
    // The trace counts its time from originNs_, the moment run began. Setup errors in the files
    // exit with 2; failures later in the run exit with 1.
    if (options_.trace && !trace_.open(options_.traceFile, originNs_)) {
        std::fprintf(stderr, "tessel-sim: cannot open the trace file %s\n",
                     options_.traceFile.c_str());
        return 2;
    }

    const SimState start = effectiveState();
    logger_ = std::make_unique<Logger>(start, monotonicMs());
    responder_ = std::make_unique<Responder>(*logger_, start.link, start.faults);
    if (created && !save()) return 1;

    // Installed before the first wait: from here on, the termination signals reach the process
    // only inside the waits.
    installTerminationHandlers();
    try {
        openLine();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessel-sim: %s\n", e.what());
        return 1;
    }

    uint8_t buf[4096];
    while (!terminationRequested()) {
        const auto deadline = framer_.deadline();
        // With a framer deadline in milliseconds the wait ends then, so the framer can act on a
        // stalled partial unit; with none it waits indefinitely (-1). A negative result means a
        // termination signal.
        const int r = waitReadable(pty_->fd(), deadline ? *deadline * kMs : -1);
        if (r < 0) break;
        if (r > 0) {
            const ssize_t n = read(pty_->fd(), buf, sizeof buf);
            const int64_t now = monotonicNs();
            if (n > 0) {
                trace_.bytes(now, "in", buf, static_cast<std::size_t>(n));
                framer_.feed(buf, static_cast<std::size_t>(n), now / kMs);
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                sleepUntil(now + 20 * kMs);  // nothing to read on a broken line: do not spin
            }
        }
        // Drains every unit the framer yields at the current time before waiting again, so several
        // units that arrive in one read are each served.
        while (!terminationRequested()) {
            auto unit = framer_.next(monotonicMs());
            if (!unit) break;
            serve(*unit);
        }
    }

    // Reached on termination. A failed save turns the exit code into 1, but the link is still
    // removed.
    const bool saved = save();
    if (options_.linkPath) removeLink(*options_.linkPath, pty_->path());
    return saved ? 0 : 1;
}

void Simulator::serve(const Unit& unit) {
    const int64_t at = monotonicNs();
    Responder::Outcome o = responder_->handle(unit, at / kMs);
    if (!o.note.empty()) trace_.note(at, o.note);
    if (!o.answer) return;

    // The answer starts the turnaround plus the outcome's extra delay after the unit was handled;
    // for example, a 30 ms turnaround with a 200 ms extra delay starts it at+230 ms.
    const int64_t startNs =
        at + (responder_->link().turnaroundMs + static_cast<int64_t>(o.extraDelayMs)) * kMs;
    // A termination signal during the delay drops the answer, and nothing is traced or saved.
    if (!sleepUntil(startNs)) return;
    const int baud = pty_->baud();
    const bool sent = sendPaced(pty_->fd(), *o.answer, baud, startNs);
    const int64_t end = monotonicNs();
    trace_.bytes(startNs, "out", o.answer->data(), o.answer->size(),
                 " at " + std::to_string(baud) + " baud in " +
                     std::to_string((end - startNs) / kMs) + " ms" + (sent ? "" : " (cut short)"));
    responder_->answerSent(end / kMs);
    // Saves only when the outcome says the command wrote; a failure here is printed and the run
    // goes on.
    if (o.wrote) save();
    if (o.replugMs) {
        // Unplugged: the terminal and its link are gone for a while; the logger keeps its
        // state and comes back under the same link name.
        pty_->waitUntilRead(end + 1000 * kMs);
        // The wait before this is bounded at one second after the answer ended.
        trace_.note(monotonicNs(), "unplugged");
        if (options_.linkPath) removeLink(*options_.linkPath, pty_->path());
        pty_.reset();
        sleepUntil(monotonicNs() + static_cast<int64_t>(o.replugMs) * kMs);
        trace_.note(monotonicNs(), "plugged back");
        // A line that cannot be reopened is only reported, here and after a hang-up.
        try {
            openLine();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tessel-sim: %s\n", e.what());
        }
    }
    // A hang-up reopens the line at once, with no pause; openLine destroys the old terminal first.
    if (o.hangUp) {
        pty_->waitUntilRead(end + 1000 * kMs);
        trace_.note(monotonicNs(), "hanging up");
        try {
            openLine();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tessel-sim: %s\n", e.what());
        }
    }
}

void Simulator::openLine() {
    // Cleared so that bytes left from the old line cannot join the first unit on the new one.
    framer_.clear();
    pty_.reset();
    pty_ = std::make_unique<Pty>();
    if (options_.linkPath) placeLink(*options_.linkPath, pty_->path());
    // The terminal's path goes to standard output and is flushed at once, so a process reading
    // that output sees every new line as it is opened.
    std::printf("%s\n", pty_->path().c_str());
    std::fflush(stdout);
}

bool Simulator::save() {
    if (!options_.statePath) return true;
    // The logger's current state replaces the one read; the settings are then put back as the file
    // had them.
    SimState s = logger_->snapshot(monotonicMs());
    // What the command line overrode stays as the file had it.
    s.speedup = fileState_.speedup;
    s.link = fileState_.link;
    s.markEvery = fileState_.markEvery;
    s.faults = fileState_.faults;
    try {
        saveState(*options_.statePath, s);
        return true;
    } catch (const StateError& e) {
        std::fprintf(stderr, "tessel-sim: %s\n", e.what());
        return false;
    }
}

}  // namespace tessel
