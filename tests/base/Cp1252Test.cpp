#include <gtest/gtest.h>

#include "Cp1252.h"

namespace dativa {
namespace {

TEST(Cp1252, EveryByteSurvivesTheTripThroughUtf8) {
    std::string todos;
    for (int b = 0; b < 256; ++b)
        todos += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(todos)), todos);
}

TEST(Cp1252, ConvertsBothWays) {
    const struct {
        const char* bytes;
        const char* utf8;
    } casos[] = {
        {"", ""},
        {"Canal 1", "Canal 1"},
        {"\xC7\xE3o \xBA"
         "C m\xB3/h",
         "Ção ºC m³/h"},
        {"\x80\x8A\x9F", "€ŠŸ"},           // the 0x80-0x9F block differs from Latin-1
        {"\x81\x8D", "\xC2\x81\xC2\x8D"},  // undefined bytes keep their value
    };
    for (const auto& c : casos) {
        EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8) << c.bytes;
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
    }
}

TEST(Cp1252, UnmappableAndMalformedTextBecomesQuestionMarks) {
    const struct {
        const char* utf8;
        const char* bytes;
    } casos[] = {
        {"€ ção 日", "\x80 \xE7\xE3o ?"},
        {"\xF0\x9F\x98\x80!", "?!"},  // outside the code page
        {"a\xC3", "a?"},              // cut short at the end
        {"\xE2\x82z", "??z"},         // cut short before another character
        {"\xC0\xAF", "??"},           // overlong '/'
        {"\xE0\x80\x80", "???"},      // overlong NUL
        {"\xED\xA0\x80", "???"},      // a surrogate
        {"\xFF\xFE", "??"},           // never valid
        {"\x80x", "?x"},              // a lone continuation byte
        {"\xE7\xE3o", "??o"},         // Windows-1252 bytes passed by mistake
    };
    for (const auto& c : casos)
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
}

}  // namespace
}  // namespace dativa
