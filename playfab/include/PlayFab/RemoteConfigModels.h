#pragma once
// The remote configuration fetch (POST /RemoteConfig/Fetch, no authentication) and typed reads of
// its answer. Each entry of the answer names its type ("bool", "float", "int", "string"); a read
// of another type, or of a key the configuration lacks, yields the caller's fallback.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace PlayFab::RemoteConfigModels {

enum class ConfigRequestStatus { None, Failed, Success, Pending };

// The attribute records sent with a fetch; the application sends none.
struct UserAttributes {};
struct AppAttributes {};

struct FetchConfigRequest {
    std::string TitleId{}; // empty: the settings' title id
    UserAttributes User{};
    AppAttributes App{};
};

// The fetched configuration.
class RuntimeConfig {
public:
    using Value = std::variant<bool, double, std::int64_t, std::string>;

    bool HasKey(std::string_view key) const;
    // An "int" entry is also read as a float; nothing else converts.
    bool GetBool(std::string_view key, bool fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    std::string GetString(std::string_view key, std::string fallback) const;

    // An entry whose value does not match its stated type is kept as present but unreadable.
    void Set(std::string key, std::optional<Value> value);
    std::size_t Size() const { return _entries.size(); }

private:
    std::map<std::string, std::optional<Value>, std::less<>> _entries{};
};

struct FetchConfigResult {
    ConfigRequestStatus Status = ConfigRequestStatus::None;
    RuntimeConfig Config{};
    FetchConfigRequest Request{};
};

} // namespace PlayFab::RemoteConfigModels
