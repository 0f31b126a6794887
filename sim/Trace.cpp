/*
 * Writes trace lines, each stamped with milliseconds since the origin given to open, and flushes
 * each one at once. For example, an event 1,234,567,890 ns after the origin is stamped 1234.568.
 */
#include "Trace.h"

namespace tessel {

Trace::~Trace() {
    if (ownFile_) std::fclose(out_);
}

bool Trace::open(const std::string& path, int64_t originNs) {
    originNs_ = originNs;
    // Standard error is never marked as owned, so the destructor closes only a file this class
    // opened.
    if (path.empty()) {
        out_ = stderr;
        return true;
    }
    out_ = std::fopen(path.c_str(), "w");
    ownFile_ = out_ != nullptr;
    return ownFile_;
}

void Trace::stamp(int64_t atNs) {
    std::fprintf(out_, "%12.3f ", static_cast<double>(atNs - originNs_) / 1e6);
}

void Trace::bytes(int64_t atNs, const char* direction, const uint8_t* p, std::size_t n,
                  const std::string& extra) {
    if (!out_) return;
    stamp(atNs);
    std::fprintf(out_, "%-3s %4zu%s:", direction, n, extra.c_str());
    for (std::size_t i = 0; i < n; ++i)
        std::fprintf(out_, " %02X", p[i]);
    std::fputc('\n', out_);
    std::fflush(out_);
}

void Trace::note(int64_t atNs, const std::string& text) {
    if (!out_) return;
    stamp(atNs);
    std::fprintf(out_, "--  %s\n", text.c_str());
    std::fflush(out_);
}

}  // namespace tessel
