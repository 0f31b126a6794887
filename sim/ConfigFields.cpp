/*
 * Translates the 32 configuration words to and from a JSON object keyed by field name. Three
 * tables drive both directions: bit fields inside one word, 32-bit values spread over two words
 * with the high word first, and texts packed two characters per word and converted through
 * Windows-1252. decodeConfig walks every table and adds "model_name". applyConfig matches each
 * given key against all three tables and writes only that field's bits or words. padTexts rewrites
 * the trailing blanks and NULs of both texts.
 */
#include "ConfigFields.h"

#include "Cp1252.h"
#include "JsonFields.h"

namespace tessel {
namespace {

using nlohmann::json;

// Configuration words shown by name in "decoded" and accepted by name in "config".
struct BitField {
    const char* name;
    int word;
    int shift;
    int bits;
};
// A field is (word >> shift) & ((1 << bits) - 1); for example "sensor1" with word 0 = 0x2C35 gives
// 0x2C35 >> 10 = 11, which fits its 6 bits. Several fields share a word: word 0 is split 6/6/4 and
// word 10 is split 4/4/8.
constexpr BitField kBitFields[] = {
    {"sensor1", 0, 10, 6},          {"sensor2", 0, 4, 6},
    {"word0_low", 0, 0, 4},         {"model", 1, 10, 6},
    {"firmware", 1, 0, 10},         {"interval", 6, 0, 16},
    {"acquisition_type", 9, 0, 16}, {"start_mode", 10, 0, 4},
    {"end_mode", 10, 4, 4},         {"mode_flags", 10, 8, 8},
    {"upper_alarm", 11, 0, 16},     {"lower_alarm", 12, 0, 16},
    {"word13", 13, 0, 16},          {"memory_state", 14, 0, 16},
    {"word15", 15, 0, 16},          {"scale", 16, 0, 16},
    {"offset", 17, 0, 16},          {"word18", 18, 0, 16},
    {"decimals", 31, 0, 16},
};
struct LongField {
    const char* name;
    int word;  // high word; the low word follows
};
constexpr LongField kLongFields[] = {{"serial", 2}, {"start_date", 4}, {"end_value", 7}};
struct TextField {
    const char* name;
    int word;
    int chars;  // two per word, first in the high byte
};
constexpr TextField kTextFields[] = {{"unit", 19, 8}, {"title", 23, 16}};

const char* const kModelNames[] = {"Termistor", "Aquaval", "Counter"};

// Character i comes from word f.word + i / 2, with even i in the high byte, so "unit" spans words
// 19 to 22. Trailing blanks and NULs are kept in the result.
std::string textOf(const std::array<uint16_t, 32>& w, const TextField& f) {
    std::string bytes;
    for (int i = 0; i < f.chars; ++i) {
        const uint16_t word = w[f.word + i / 2];
        bytes += static_cast<char>(i % 2 == 0 ? word >> 8 : word & 0xFF);
    }
    return dativa::cp1252ToUtf8(bytes);
}

}  // namespace

json decodeConfig(const std::array<uint16_t, 32>& w) {
    json d = json::object();
    for (const auto& f : kBitFields)
        d[f.name] = (w[f.word] >> f.shift) & ((1u << f.bits) - 1);
    for (const auto& f : kLongFields)
        d[f.name] = static_cast<uint32_t>(w[f.word]) << 16 | w[f.word + 1];
    for (const auto& f : kTextFields)
        d[f.name] = textOf(w, f);
    // These are the same top six bits as the "model" field; every value above 2 is shown with the
    // last name.
    const unsigned model = w[1] >> 10;
    d["model_name"] = kModelNames[model > 2 ? 2 : model];
    return d;
}

// Keys are applied in the object's order straight into `w`, so a failing key throws with the keys
// before it already written. "model_name" is in no table, so feeding decodeConfig's output back
// unchanged fails.
void applyConfig(const json& j, std::array<uint16_t, 32>& w) {
    const JsonFields f(j, "config");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string key = it.key();
        bool known = false;
        for (const auto& b : kBitFields) {
            if (key != b.name) continue;
            known = true;
            // For example, "end_mode" (shift 4, bits 4) gives 0x00F0, so the other bits of word 10
            // survive.
            const uint32_t mask = ((1u << b.bits) - 1) << b.shift;
            const auto v = static_cast<uint32_t>(
                JsonFields::integerValue(*it, f.path(key), 0, (1 << b.bits) - 1));
            w[b.word] = static_cast<uint16_t>((w[b.word] & ~mask) | (v << b.shift));
        }
        for (const auto& l : kLongFields) {
            if (key != l.name) continue;
            known = true;
            const auto v =
                static_cast<uint32_t>(JsonFields::integerValue(*it, f.path(key), 0, UINT32_MAX));
            w[l.word] = static_cast<uint16_t>(v >> 16);
            w[l.word + 1] = static_cast<uint16_t>(v & 0xFFFF);
        }
        for (const auto& t : kTextFields) {
            if (key != t.name) continue;
            known = true;
            if (!it->is_string()) JsonFields::fail(f.path(key), "must be a string");
            std::string bytes = dativa::utf8ToCp1252(it->get<std::string>());
            // Texts longer than the field are cut and shorter ones are padded with blanks; the
            // length is counted in Windows-1252 bytes, one per character.
            bytes.resize(static_cast<std::size_t>(t.chars), ' ');
            for (int i = 0; i < t.chars / 2; ++i)
                w[t.word + i] = static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i]) << 8 |
                                                      static_cast<uint8_t>(bytes[2 * i + 1]));
        }
        if (!known) JsonFields::fail(f.path(key), "is not a configuration field");
    }
}

// Each text is walked from its last character backwards and stops at the first one that is neither
// a blank nor a NUL, so blanks inside the text stay. For example, a unit of "mV" plus six blanks
// with pad '\0' ends in six NULs.
void padTexts(std::array<uint16_t, 32>& w, char pad) {
    for (const auto& t : kTextFields) {
        for (int i = t.chars - 1; i >= 0; --i) {
            uint16_t& word = w[t.word + i / 2];
            const int shift = i % 2 == 0 ? 8 : 0;
            const auto c = static_cast<char>((word >> shift) & 0xFF);
            if (c != ' ' && c != '\0') break;
            word = static_cast<uint16_t>((word & ~(0xFF << shift)) | static_cast<uint8_t>(pad)
                                                                         << shift);
        }
    }
}

}  // namespace tessel
