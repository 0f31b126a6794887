// The logger keeps its unit and title as Windows-1252 bytes; the state file speaks UTF-8.
#pragma once

#include <string>

namespace tessel {

// Every byte maps to one character; the five bytes Windows-1252 leaves undefined map to the
// C1 control characters of the same value, so the conversion back gives the same bytes.
std::string cp1252ToUtf8(const std::string& bytes);
// Characters with no Windows-1252 byte, and malformed UTF-8, become '?'.
std::string utf8ToCp1252(const std::string& text);

}  // namespace tessel
