// Windows-1252, the code page of every byte the program exchanges with the outside: chart,
// junction and export files, the settings file, the language pack and the logger's unit and
// title. Inside the program texts are UTF-8.
#pragma once

#include <string>

namespace dativa {

// Every byte maps to one character; the five bytes Windows-1252 leaves undefined map to the
// C1 control characters of the same value, so the conversion back gives the same bytes.
std::string cp1252ToUtf8(const std::string& bytes);
// Characters with no Windows-1252 byte, and malformed UTF-8 (bad or missing continuation
// bytes, overlong forms, surrogates), become '?', one per offending byte or character.
std::string utf8ToCp1252(const std::string& text);

}  // namespace dativa
