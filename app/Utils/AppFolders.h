#pragma once
// The platform folders the application stores files in. Settable until the platform layer
// provides them; tests point them at temporary folders.
//   DataPath             the application's own data folder (default: the content folder)
//   PersistentDataPath   per-user data (default: $XDG_DATA_HOME/orvana, else ~/.local/share/orvana)
//   StreamingAssetsPath  files shipped for streaming (default: <content>/StreamingAssets)
#include <filesystem>

namespace Utils::AppFolders {

std::filesystem::path DataPath();
std::filesystem::path PersistentDataPath();
std::filesystem::path StreamingAssetsPath();

void SetDataPath(const std::filesystem::path& path);
void SetPersistentDataPath(const std::filesystem::path& path);
void SetStreamingAssetsPath(const std::filesystem::path& path);
// Back to the defaults.
void Reset();

} // namespace Utils::AppFolders
