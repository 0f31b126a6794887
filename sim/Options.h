// Command line of tessel-sim.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessel {

struct Options {
    std::optional<std::string> statePath;
    std::optional<std::string> linkPath;
    std::optional<double> speedup;
    std::optional<int> discoverySlot;
    std::optional<int> maxSpeedBit;
    std::optional<int> turnaroundMs;
    std::optional<int> idleMs;
    std::optional<std::string> confirm;      // "mixed", "short" or "long"
    std::optional<std::string> textPadding;  // "stored", "blank" or "nul"
    std::optional<uint32_t> markEvery;
    std::optional<int> model;  // the logger a new state file starts with
    std::optional<uint32_t> silent;
    std::optional<uint32_t> badCrc;
    std::optional<uint32_t> garbage;
    std::optional<uint32_t> lateMs;
    std::optional<int64_t> lateFrames;
    std::optional<uint32_t> lateRandomMs;
    std::optional<uint32_t> hangupAfter;
    std::optional<uint32_t> replugAfter;
    std::optional<uint32_t> replugMs;
    std::optional<std::string> faultCommands;
    bool trace = false;
    std::string traceFile;  // empty: standard error
    bool help = false;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace tessel
