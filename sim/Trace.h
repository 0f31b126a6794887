// The byte trace: every byte in and out, and what the logger made of it, with the time in
// milliseconds since the simulator started.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "Protocol.h"

namespace tessel {

class Trace {
public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Starts tracing to `path`, or to standard error when it is empty. False when the file
    // cannot be opened.
    bool open(const std::string& path, int64_t originNs);

    void bytes(int64_t atNs, const char* direction, const uint8_t* p, std::size_t n,
               const std::string& extra = "");
    void note(int64_t atNs, const std::string& text);

private:
    void stamp(int64_t atNs);

    std::FILE* out_ = nullptr;
    bool ownFile_ = false;
    int64_t originNs_ = 0;
};

}  // namespace tessel
