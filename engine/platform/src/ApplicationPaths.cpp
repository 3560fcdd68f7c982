#include "Orvana/Platform/ApplicationPaths.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace Orvana::Platform {
namespace fs = std::filesystem;

namespace {
constexpr const char* APP_FOLDER = "orvana";

// An XDG variable counts only when it holds an absolute path.
std::optional<fs::path> XdgFolder(const ApplicationPaths::Environment& env, const char* name) {
    const char* value = env(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

fs::path HomeFolder(const ApplicationPaths::Environment& env) {
    if (const char* home = env("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    // No home at all (a stripped-down service account): keep data beside the working folder.
    return fs::current_path();
}

std::mutex& PathsMutex() {
    static std::mutex mutex;
    return mutex;
}
std::unique_ptr<ApplicationPaths>& CurrentPaths() {
    static std::unique_ptr<ApplicationPaths> paths;
    return paths;
}
} // namespace

ApplicationPaths ApplicationPaths::FromEnvironment(const fs::path& dataPath) {
    return FromEnvironment(dataPath, [](const char* name) { return std::getenv(name); });
}

ApplicationPaths ApplicationPaths::FromEnvironment(const fs::path& dataPath, const Environment& env) {
    ApplicationPaths paths;
    paths.DataPath = dataPath;
    paths.StreamingAssetsPath = dataPath / "StreamingAssets";
    auto data = XdgFolder(env, "XDG_DATA_HOME");
    auto config = XdgFolder(env, "XDG_CONFIG_HOME");
    if (!data || !config) {
        fs::path home = HomeFolder(env);
        if (!data) data = home / ".local" / "share";
        if (!config) config = home / ".config";
    }
    paths.PersistentDataPath = *data / APP_FOLDER;
    paths.ConfigPath = *config / APP_FOLDER;
    return paths;
}

const ApplicationPaths& ApplicationPaths::Current() {
    std::lock_guard lock(PathsMutex());
    auto& paths = CurrentPaths();
    if (!paths) paths = std::make_unique<ApplicationPaths>(FromEnvironment("content"));
    return *paths;
}

void ApplicationPaths::Set(ApplicationPaths paths) {
    std::lock_guard lock(PathsMutex());
    // Replaced in place so references handed out by Current() stay valid.
    auto& current = CurrentPaths();
    if (current)
        *current = std::move(paths);
    else
        current = std::make_unique<ApplicationPaths>(std::move(paths));
}

} // namespace Orvana::Platform
