#include <PlayFab/RemoteConfigModels.h>

#include "ModelJson.h"

#include "Json.h"

#include <cmath>
#include <limits>

namespace PlayFab::RemoteConfigModels {

bool RuntimeConfig::HasKey(std::string_view key) const {
    return _entries.find(key) != _entries.end();
}

void RuntimeConfig::Set(std::string key, std::optional<Value> value) {
    _entries.insert_or_assign(std::move(key), std::move(value));
}

namespace {
template <class T>
const T* Find(const std::map<std::string, std::optional<RuntimeConfig::Value>, std::less<>>& entries,
              std::string_view key) {
    const auto it = entries.find(key);
    if (it == entries.end() || !it->second) return nullptr;
    return std::get_if<T>(&*it->second);
}
} // namespace

bool RuntimeConfig::GetBool(std::string_view key, bool fallback) const {
    const bool* v = Find<bool>(_entries, key);
    return v ? *v : fallback;
}

float RuntimeConfig::GetFloat(std::string_view key, float fallback) const {
    if (const double* v = Find<double>(_entries, key)) return static_cast<float>(*v);
    if (const std::int64_t* v = Find<std::int64_t>(_entries, key)) return static_cast<float>(*v);
    return fallback;
}

int RuntimeConfig::GetInt(std::string_view key, int fallback) const {
    const std::int64_t* v = Find<std::int64_t>(_entries, key);
    return v && std::in_range<int>(*v) ? static_cast<int>(*v) : fallback;
}

std::string RuntimeConfig::GetString(std::string_view key, std::string fallback) const {
    const std::string* v = Find<std::string>(_entries, key);
    return v ? *v : fallback;
}

json ToJson(const FetchConfigRequest& v) {
    json j = json::object();
    Json::Write(j, "TitleId", v.TitleId);
    j["User"] = json::object();
    j["App"] = json::object();
    return j;
}

namespace {
std::optional<RuntimeConfig::Value> ReadTyped(const json& entry) {
    std::string type;
    Json::Read(entry, "Type", type);
    const auto it = entry.find("Value");
    if (it == entry.end()) return std::nullopt;
    const json& value = *it;
    if (type == "bool" && value.is_boolean()) return value.get<bool>();
    if (type == "float" && value.is_number()) return value.get<double>();
    if (type == "int") {
        std::int64_t i = 0;
        if (Json::ReadValue(value, i)) return i;
        return std::nullopt;
    }
    if (type == "string" && value.is_string()) return value.get<std::string>();
    return std::nullopt;
}
} // namespace

void FromJson(const json& j, FetchConfigResult& out) {
    std::string status;
    Json::Read(j, "Status", status);
    out.Status = status == "Success"   ? ConfigRequestStatus::Success
                 : status == "Failed"  ? ConfigRequestStatus::Failed
                 : status == "Pending" ? ConfigRequestStatus::Pending
                                       : ConfigRequestStatus::None;
    const auto config = j.find("Config");
    if (config == j.end() || !config->is_object()) return;
    for (const auto& [key, entry] : config->items())
        out.Config.Set(key, entry.is_object() ? ReadTyped(entry) : std::nullopt);
}

} // namespace PlayFab::RemoteConfigModels
