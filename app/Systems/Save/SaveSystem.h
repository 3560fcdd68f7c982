#pragma once
// Local save files below "<platform folder>/SaveData/". The modification document lives in
// "Data" (no profile) as plain text. Writes are atomic: a temporary file in the same folder is
// written, flushed to disk and renamed over the old one, so a failed save (full disk, crash,
// no permission) leaves the previous file whole. Failures are logged, never thrown.
#include "Systems/Save/ISaveSystem.h"

#include <Orvana/Core/Reflected.h>

#include <filesystem>
#include <optional>
#include <string>

namespace Orvana::Systems::Save {

class SaveSystem final : public Orvana::Reflected, public ISaveSystem {
public:
    enum class ApplicationPath : int { DataPath = 0, PersistentDataPath = 1, StreamingAssetsPath = 2 };

    // Which platform folder holds the save folder.
    ApplicationPath SavePath = ApplicationPath::PersistentDataPath;

    // The chosen platform folder followed by "/SaveData/".
    std::string StoragePath() const;

    void Save() override;
    void Save(const std::string& data) override;
    void Load() override;

    // False (and an error in the log) if the folder or the file could not be written.
    bool WriteFile(const std::string& fileName, const std::string& data,
                   const std::optional<std::string>& profile = std::nullopt);
    // The whole text, or nothing if there is no such file. Creates the folder when missing.
    std::optional<std::string> ReadFile(const std::string& fileName,
                                        const std::optional<std::string>& profile = std::nullopt);
    // Deletes the file, and with a profile the profile's folder too; nothing if absent.
    void DeleteFile(const std::string& fileName, const std::optional<std::string>& profile = std::nullopt);

    static constexpr const char* DATA_FILE = "Data";

private:
    std::filesystem::path Folder(const std::optional<std::string>& profile) const;
};

void RegisterSaveSystemType();

} // namespace Orvana::Systems::Save
