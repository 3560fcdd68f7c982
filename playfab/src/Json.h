#pragma once
// Tolerant reading and sparse writing of the models. A field that is missing, null or of the
// wrong type leaves its default; an answer's unknown fields are never looked at. Requests leave
// out empty strings and unset optionals, so the backend applies its own defaults.

#include <PlayFab/SharedModels.h>

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PlayFab::Json {

using nlohmann::json;

template <class T>
concept Model = requires(const json& j, T& t) {
    FromJson(j, t);
};
template <class T>
concept WritableModel = requires(const T& t) {
    { ToJson(t) } -> std::same_as<json>;
};

// Each returns false, leaving `out` alone, when `value` has not the expected type.
bool ReadValue(const json& value, std::string& out);
bool ReadValue(const json& value, bool& out);
bool ReadValue(const json& value, double& out);
bool ReadValue(const json& value, DateTime& out);
bool ReadValue(const json& value, OperationTypes& out);
template <std::integral I>
requires(!std::same_as<I, bool>) bool ReadValue(const json& value, I& out);
template <class T> bool ReadValue(const json& value, std::optional<T>& out);
template <class T> bool ReadValue(const json& value, std::vector<T>& out);
template <class T> bool ReadValue(const json& value, std::map<std::string, T>& out);
template <Model T> bool ReadValue(const json& value, T& out);

template <std::integral I>
requires(!std::same_as<I, bool>) bool ReadValue(const json& value, I& out) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
        out = static_cast<I>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (!std::in_range<I>(v)) return false;
        out = static_cast<I>(v);
        return true;
    }
    return false;
}

template <class T> bool ReadValue(const json& value, std::optional<T>& out) {
    T v{};
    if (!ReadValue(value, v)) return false;
    out = std::move(v);
    return true;
}

// Elements of the wrong type are skipped, not fatal.
template <class T> bool ReadValue(const json& value, std::vector<T>& out) {
    if (!value.is_array()) return false;
    out.clear();
    for (const auto& element : value) {
        T v{};
        if (ReadValue(element, v)) out.push_back(std::move(v));
    }
    return true;
}

template <class T> bool ReadValue(const json& value, std::map<std::string, T>& out) {
    if (!value.is_object()) return false;
    out.clear();
    for (const auto& [key, element] : value.items()) {
        T v{};
        if (ReadValue(element, v)) out.emplace(key, std::move(v));
    }
    return true;
}

template <Model T> bool ReadValue(const json& value, T& out) {
    if (!value.is_object()) return false;
    FromJson(value, out);
    return true;
}

template <class T> void Read(const json& object, const char* key, T& out) {
    const auto it = object.find(key);
    if (it != object.end()) ReadValue(*it, out);
}

// Values as they go on the wire. Declared first so that each finds the others.
template <class T> json ToValue(const std::vector<T>& v);
template <WritableModel T> json ToValue(const T& v);

inline json ToValue(const std::string& v) {
    return v;
}
inline json ToValue(bool v) {
    return v;
}
template <std::integral I> json ToValue(I v) {
    return v;
}
template <class T> json ToValue(const std::vector<T>& v) {
    json array = json::array();
    for (const auto& element : v)
        array.push_back(ToValue(element));
    return array;
}
template <WritableModel T> json ToValue(const T& v) {
    return ToJson(v);
}

inline void Write(json& object, const char* key, const std::string& v) {
    if (!v.empty()) object[key] = v;
}
template <class T> void Write(json& object, const char* key, const T& v) {
    object[key] = ToValue(v);
}
template <class T> void Write(json& object, const char* key, const std::optional<T>& v) {
    if (v) object[key] = ToValue(*v);
}

} // namespace PlayFab::Json
