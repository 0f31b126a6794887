// Checked reading of the state file's JSON objects: types and ranges, with messages that name
// the field at fault.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace tessel {

class StateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fields of one JSON object; `where` names the object in messages ("" for the top level).
class JsonFields {
public:
    JsonFields(const nlohmann::json& j, std::string where);

    const nlohmann::json* find(const char* key) const;
    std::string path(const std::string& key) const;

    // Each sets `out` when the field is there and fits, throws StateError when it does not fit,
    // and leaves `out` alone when the field is missing.
    template <class T>
    void integer(const char* key, T& out, int64_t lo, int64_t hi) const {
        if (const nlohmann::json* v = find(key))
            out = static_cast<T>(integerValue(*v, path(key), lo, hi));
    }
    void number(const char* key, double& out, double lo, double hi) const;
    void boolean(const char* key, bool& out) const;
    void text(const char* key, std::string& out) const;

    // Refuses fields nobody reads, so that a misspelt name does not go unnoticed.
    void onlyKnown(std::initializer_list<const char*> known) const;

    // An integer from lo to hi, also accepted as hexadecimal text ("0x0012D687").
    static int64_t integerValue(const nlohmann::json& v, const std::string& field, int64_t lo,
                                int64_t hi);
    [[noreturn]] static void fail(const std::string& field, const std::string& why);

private:
    const nlohmann::json& j_;
    std::string where_;
};

}  // namespace tessel
