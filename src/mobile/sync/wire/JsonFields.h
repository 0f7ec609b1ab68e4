/*
 * Two lookups carry all the readers: one throws when a member is missing, the other answers
 * whether it is there and not null. Required readers use the first and then check the type.
 * Readers with a fallback ask the second and only then read strictly, so a value of the wrong type
 * still raises WireError instead of turning into the fallback. Nothing is kept between calls, and
 * readers that return a reference point into the caller's document.
 */
#pragma once
// Strict readers for the members of protocol messages: a missing or mistyped member raises WireError naming
// it, so that a malformed request is refused with a clear message instead of being half understood.
#include "mobile/sync/wire/WireError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mobile::wire::fields {

using nlohmann::json;

// A member holding null is found and returned; it is the type check of the calling reader that
// refuses it. The reference lives only as long as the object passed in.
inline const json& member(const json& object, const char* name) {
    if (!object.is_object()) throw WireError(std::string("expected an object holding \"") + name + "\"");
    auto it = object.find(name);
    if (it == object.end()) throw WireError(std::string("missing member \"") + name + "\"");
    return *it;
}

// Null counts as absent, so {"level": null} and {} both lead to the fallback. Something that is no
// object has no members here, where member() would throw.
inline bool has(const json& object, const char* name) {
    if (!object.is_object()) return false;
    auto it = object.find(name);
    return it != object.end() && !it->is_null();
}

inline std::string text(const json& object, const char* name) {
    const json& v = member(object, name);
    if (!v.is_string()) throw WireError(std::string("member \"") + name + "\" must be a string");
    return v.get<std::string>();
}

// An empty string is present and is returned as it is; the fallback stands in only for a missing
// or null member.
inline std::string text(const json& object, const char* name, const std::string& fallback) {
    return has(object, name) ? text(object, name) : fallback;
}

inline std::optional<std::string> optionalText(const json& object, const char* name) {
    if (!has(object, name)) return std::nullopt;
    return text(object, name);
}

inline std::int64_t integer(const json& object, const char* name) {
    const json& v = member(object, name);
    // The test looks at how the number was parsed, not at its value: 5 passes, 5.0 is a
    // floating-point number and is refused.
    if (!v.is_number_integer()) throw WireError(std::string("member \"") + name + "\" must be an integer");
    // Read as signed, one past the largest would come back as the smallest.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        throw WireError(std::string("member \"") + name + "\" is out of range");
    return v.get<std::int64_t>();
}

inline std::int64_t integer(const json& object, const char* name, std::int64_t fallback) {
    return has(object, name) ? integer(object, name) : fallback;
}

inline bool boolean(const json& object, const char* name, bool fallback) {
    if (!has(object, name)) return fallback;
    const json& v = object.at(name);
    if (!v.is_boolean()) throw WireError(std::string("member \"") + name + "\" must be true or false");
    return v.get<bool>();
}

inline const json& array(const json& object, const char* name) {
    const json& v = member(object, name);
    if (!v.is_array()) throw WireError(std::string("member \"") + name + "\" must be an array");
    return v;
}

inline const json& optionalArray(const json& object, const char* name) {
    // Static because a reference is returned: a local array would be gone before the caller's loop
    // began.
    static const json empty = json::array();
    return has(object, name) ? array(object, name) : empty;
}

inline const json& object(const json& parent, const char* name) {
    const json& v = member(parent, name);
    if (!v.is_object()) throw WireError(std::string("member \"") + name + "\" must be an object");
    return v;
}

inline std::vector<std::string> textList(const json& parent, const char* name) {
    std::vector<std::string> out;
    for (const auto& v : array(parent, name)) {
        if (!v.is_string()) throw WireError(std::string("member \"") + name + "\" must hold strings");
        out.push_back(v.get<std::string>());
    }
    return out;
}

// An object whose members are all strings.
inline std::map<std::string, std::string> textMap(const json& parent, const char* name) {
    std::map<std::string, std::string> out;
    if (!has(parent, name)) return out;
    // The loop keeps the proxy of items() alive but not what it refers to; that works because
    // object() returns a reference into parent, not a copy.
    for (const auto& [k, v] : object(parent, name).items()) {
        if (!v.is_string()) throw WireError(std::string("member \"") + name + "\" must map names to strings");
        out.emplace(k, v.get<std::string>());
    }
    return out;
}

}  // namespace mobile::wire::fields
