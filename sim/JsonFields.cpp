/*
 * Reads one JSON object, kept by reference so it must outlive the reader, with checked types and
 * ranges. Each accessor looks up the key, leaves the output alone when the key is missing, and
 * otherwise either stores the value or throws StateError. The message names the field by its
 * dotted path, such as "config.interval must be ...". integerValue and fail are static so that
 * other code can check single values with the same messages.
 */
#include "JsonFields.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace tessel {

using nlohmann::json;

JsonFields::JsonFields(const json& j, std::string where) : j_(j), where_(std::move(where)) {
    // An object with an empty name is reported as "the file".
    if (!j_.is_object()) fail(where_.empty() ? "the file" : where_, "must be a JSON object");
}

const json* JsonFields::find(const char* key) const {
    const auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
}

std::string JsonFields::path(const std::string& key) const {
    // For example, where "config" and key "serial" give "config.serial".
    return where_.empty() ? key : where_ + "." + key;
}

void JsonFields::number(const char* key, double& out, double lo, double hi) const {
    const json* v = find(key);
    if (!v) return;
    // Integers count as numbers here, and both ends of the range are allowed.
    if (!v->is_number() || v->get<double>() < lo || v->get<double>() > hi) {
        std::ostringstream range;
        range << "must be a number from " << lo << " to " << hi;
        fail(path(key), range.str());
    }
    out = v->get<double>();
}

void JsonFields::boolean(const char* key, bool& out) const {
    const json* v = find(key);
    if (!v) return;
    if (!v->is_boolean()) fail(path(key), "must be true or false");
    out = v->get<bool>();
}

void JsonFields::text(const char* key, std::string& out) const {
    const json* v = find(key);
    if (!v) return;
    if (!v->is_string()) fail(path(key), "must be a string");
    out = v->get<std::string>();
}

void JsonFields::onlyKnown(std::initializer_list<const char*> known) const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
        bool found = false;
        for (const char* k : known)
            found = found || it.key() == k;
        if (!found) fail(path(it.key()), "is not a field of the state file");
    }
}

int64_t JsonFields::integerValue(const json& v, const std::string& field, int64_t lo, int64_t hi) {
    bool ok = false;
    int64_t x = 0;
    // Unsigned values above INT64_MAX are refused rather than wrapped to negative.
    if (v.is_number_unsigned()) {
        ok = v.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX);
        x = static_cast<int64_t>(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        ok = true;
        x = v.get<int64_t>();
    } else if (v.is_string()) {
        const std::string t = v.get<std::string>();
        // Hex text needs a lowercase "0x", 1 to 16 digits and a hex digit right after the prefix,
        // which shuts out the blanks and signs strtoull would skip; "0x1F" gives 31. end must
        // reach the string's end, so "0x1G" fails.
        if (t.size() > 2 && t.size() <= 18 && t.rfind("0x", 0) == 0 &&
            std::isxdigit(static_cast<unsigned char>(t[2]))) {
            char* end = nullptr;
            const unsigned long long u = std::strtoull(t.c_str() + 2, &end, 16);
            ok = *end == '\0' && u <= static_cast<unsigned long long>(INT64_MAX);
            x = static_cast<int64_t>(u);
        }
    }
    // Floats, booleans, null and non-hex strings all end here with the range message.
    if (!ok || x < lo || x > hi)
        fail(field, "must be an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
    return x;
}

void JsonFields::fail(const std::string& field, const std::string& why) {
    throw StateError(field + " " + why);
}

}  // namespace tessel
