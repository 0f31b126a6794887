// The configuration words by field name, as the state file shows and accepts them.
#pragma once

#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace tessel {

// Every field of the 32 words, plus "model_name".
nlohmann::json decodeConfig(const std::array<uint16_t, 32>& words);
// Sets the fields named in `fields` (an object), leaving the rest of the words as they are.
// Throws StateError naming a field that is unknown or out of range.
void applyConfig(const nlohmann::json& fields, std::array<uint16_t, 32>& words);
// The blanks and NULs that end the unit and the title, all made `pad`.
void padTexts(std::array<uint16_t, 32>& words, char pad);

}  // namespace tessel
