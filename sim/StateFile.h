// The state file: a pretty-printed JSON snapshot of a simulated logger.
//
// Logger time does not advance while no simulator runs: the clock is saved as it stood at the
// moment of saving and goes on from there at the next start. See sim/README.md for the fields.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "JsonFields.h"
#include "SimState.h"

namespace tessel {

nlohmann::json toJson(const SimState& s);
// Fields the JSON leaves out take the default logger's values (its clock defaults to
// `clockNow`), except the acquisition, which is idle unless given. Throws StateError naming the
// first field that is wrong.
SimState fromJson(const nlohmann::json& j, uint32_t clockNow);

SimState loadState(const std::string& path, uint32_t clockNow);
// Writes a temporary file beside `path` and renames it over it. Throws StateError.
void saveState(const std::string& path, const SimState& s);

}  // namespace tessel
