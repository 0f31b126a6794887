// The message of a logger operation that failed: its text-table entry and, when the logger did
// not answer at all, on a second line what happened: the adapter gone (its device no longer
// there) or the line silent, with the block of a download where it happened, and what the user
// can check.
#pragma once

#include <string>

namespace dativa {

class TDatalogger;

std::string TextoFalhaLogger(int entrada, const TDatalogger& logger);

// The device of the logger's port when it is no longer there (the adapter pulled out), else
// empty.
std::string AdaptadorSumido(const TDatalogger& logger);

}  // namespace dativa
