#include "Utils/AppFolders.h"

#include <Orvana/Core/Resources.h>

#include <cstdlib>
#include <mutex>
#include <optional>

namespace Utils::AppFolders {

namespace {
struct Folders {
    std::mutex mutex;
    std::optional<std::filesystem::path> data, persistent, streaming;
};
Folders& F() {
    static auto* f = new Folders();
    return *f;
}

std::filesystem::path DefaultPersistent() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "orvana";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "orvana";
    return std::filesystem::temp_directory_path() / "orvana";
}
} // namespace

std::filesystem::path DataPath() {
    std::lock_guard lock(F().mutex);
    return F().data ? *F().data : Orvana::Resources::ContentRoot();
}
std::filesystem::path PersistentDataPath() {
    std::lock_guard lock(F().mutex);
    return F().persistent ? *F().persistent : DefaultPersistent();
}
std::filesystem::path StreamingAssetsPath() {
    std::lock_guard lock(F().mutex);
    return F().streaming ? *F().streaming : Orvana::Resources::ContentRoot() / "StreamingAssets";
}

void SetDataPath(const std::filesystem::path& path) {
    std::lock_guard lock(F().mutex);
    F().data = path;
}
void SetPersistentDataPath(const std::filesystem::path& path) {
    std::lock_guard lock(F().mutex);
    F().persistent = path;
}
void SetStreamingAssetsPath(const std::filesystem::path& path) {
    std::lock_guard lock(F().mutex);
    F().streaming = path;
}
void Reset() {
    std::lock_guard lock(F().mutex);
    F().data.reset();
    F().persistent.reset();
    F().streaming.reset();
}

} // namespace Utils::AppFolders
