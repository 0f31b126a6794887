// tessel-sim's run: the logger, its state file and the pseudo-terminal it is reached through.
#pragma once

#include <memory>
#include <optional>

#include "Framer.h"
#include "Logger.h"
#include "Options.h"
#include "Pty.h"
#include "Responder.h"
#include "Trace.h"

namespace tessel {

class Simulator {
public:
    explicit Simulator(Options options) : options_(std::move(options)) {}
    // Serves the line until a termination signal; returns the exit code.
    int run();

private:
    SimState effectiveState() const;
    void serve(const Unit& unit);
    bool save();
    void openLine();

    Options options_;
    int64_t originNs_ = 0;
    SimState fileState_;  // as read: options override it for this run only
    std::unique_ptr<Logger> logger_;
    std::unique_ptr<Responder> responder_;
    std::unique_ptr<Pty> pty_;
    Framer framer_;
    Trace trace_;
};

}  // namespace tessel
