#include "Cp1252.h"

#include <cstdint>

namespace dativa {
namespace {

// Code points of bytes 0x80-0x9F.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The smallest code point each sequence length may carry; anything below is an overlong form,
// which would let a byte such as '/' or NUL hide behind a longer sequence.
constexpr char32_t kMinimo[4] = {0, 0x80, 0x800, 0x10000};

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char byteFor(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// The end of the run of ASCII bytes from `i`: both encodings keep them as they are, and most
// texts are nothing else, so a run is copied whole.
std::size_t fimAscii(const std::string& texto, std::size_t i) {
    while (i < texto.size() && static_cast<uint8_t>(texto[i]) < 0x80)
        ++i;
    return i;
}

}  // namespace

std::string cp1252ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t fim = fimAscii(bytes, i);
        out.append(bytes, i, fim - i);
        if (fim == bytes.size()) break;
        i = fim;
        const auto b = static_cast<uint8_t>(bytes[i]);
        appendUtf8(out, b < 0xA0 ? kHigh[b - 0x80] : b);
    }
    return out;
}

std::string utf8ToCp1252(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t fim = fimAscii(text, i);
        out.append(text, i, fim - i);
        if (fim == text.size()) break;
        i = fim;
        const auto b = static_cast<uint8_t>(text[i]);
        const int extra = (b & 0xE0) == 0xC0   ? 1
                          : (b & 0xF0) == 0xE0 ? 2
                          : (b & 0xF8) == 0xF0 ? 3
                                               : -1;
        const bool truncated = extra > 0 && i + static_cast<std::size_t>(extra) >= text.size();
        if (extra < 0 || truncated) {
            out += '?';
            ++i;
            continue;
        }
        char32_t c = b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<uint8_t>(text[i + k]);
            if ((cont & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok || c < kMinimo[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            out += '?';
            ++i;
            continue;
        }
        out += byteFor(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace dativa
