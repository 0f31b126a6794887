// A frame-log record as the library posts it: copied off the library's ring at once (the slot
// is reused 50 records later), and the trace line the program shows for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dativa {

class TDatalogger;

// Count, kind, frame bytes and time stamp; empty for a null record or an impossible count.
std::vector<uint8_t> CopiaRegistro(const uint8_t* registro);

// "pTS: " or "rTS: ", the count and bytes as the library renders them, then "N ms"; the fixed
// texts of an answer with error and of a time-out. Empty when a frame record cannot be rendered
// (the library was let go before it came in).
std::string LinhaTrace(TDatalogger& logger, const std::vector<uint8_t>& registro);

}  // namespace dativa
