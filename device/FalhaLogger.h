// The message of a logger operation that failed: its text-table entry and, when the logger did
// not answer at all, what the user can check, on a second line.
#pragma once

#include <string>

namespace dativa {

class TDatalogger;

std::string TextoFalhaLogger(int entrada, const TDatalogger& logger);

}  // namespace dativa
