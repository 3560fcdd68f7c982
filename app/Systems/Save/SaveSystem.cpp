#include "Systems/Save/SaveSystem.h"

#include "Systems/AppSystems.h"
#include "Utils/AppFolders.h"

#include <Orvana/Core/Log.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include <Orvana/Core/Serialization.h>

namespace Orvana::Systems::Save {

namespace {
std::string Reason(int error) {
    return std::strerror(error);
}

// Writes all of `data` to `fd`; false with errno set on failure.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

std::string SaveSystem::StoragePath() const {
    std::filesystem::path base;
    switch (SavePath) {
    case ApplicationPath::DataPath:
        base = Utils::AppFolders::DataPath();
        break;
    case ApplicationPath::PersistentDataPath:
        base = Utils::AppFolders::PersistentDataPath();
        break;
    case ApplicationPath::StreamingAssetsPath:
        base = Utils::AppFolders::StreamingAssetsPath();
        break;
    }
    std::string s = base.string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s + "/SaveData/";
}

std::filesystem::path SaveSystem::Folder(const std::optional<std::string>& profile) const {
    std::filesystem::path folder = StoragePath();
    if (profile) folder /= *profile;
    return folder;
}

void SaveSystem::Save() {
    AppSystems* systems = AppSystems::Instance();
    if (!systems || !systems->Serializer) {
        Log::Error("Save abandoned: no document writer in AppSystems");
        return;
    }
    Save(systems->Serializer->Serialize());
}

void SaveSystem::Save(const std::string& data) {
    WriteFile(DATA_FILE, data);
}

void SaveSystem::Load() {
    std::optional<std::string> text = ReadFile(DATA_FILE);
    AppSystems* systems = AppSystems::Instance();
    if (!systems || !systems->Deserializer) {
        Log::Error("Load abandoned: no document reader in AppSystems");
        return;
    }
    systems->Deserializer->Deserialize(text);
}

bool SaveSystem::WriteFile(const std::string& fileName, const std::string& data,
                           const std::optional<std::string>& profile) {
    std::filesystem::path folder = Folder(profile);
    std::filesystem::path file = folder / fileName;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        Log::Error("Failed to save \"" + file.string() + "\": cannot create the folder (" +
                   (ec ? ec.message() : std::string("not a folder")) + ")");
        return false;
    }
    // The temporary file sits next to the target, so the rename stays on one file system.
    std::filesystem::path temp = folder / ("." + fileName + ".tmp");
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Failed to save \"" + file.string() + "\": " + Reason(errno));
        return false;
    }
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("Failed to save \"" + file.string() + "\": " + Reason(error));
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> SaveSystem::ReadFile(const std::string& fileName,
                                                const std::optional<std::string>& profile) {
    std::filesystem::path folder = Folder(profile);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) Log::Error("Cannot create the save folder \"" + folder.string() + "\": " + ec.message());
        return std::nullopt;
    }
    std::ifstream in(folder / fileName, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void SaveSystem::DeleteFile(const std::string& fileName, const std::optional<std::string>& profile) {
    std::filesystem::path folder = Folder(profile);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec) || !std::filesystem::exists(folder / fileName, ec)) return;
    std::filesystem::remove(folder / fileName, ec);
    if (profile) std::filesystem::remove_all(folder, ec);
    if (ec) Log::Error("Failed to delete \"" + (folder / fileName).string() + "\": " + ec.message());
}

void RegisterSaveSystemType() {
    RegisterEnum<Save::SaveSystem::ApplicationPath>(
        {{"DataPath", 0}, {"PersistentDataPath", 1}, {"StreamingAssetsPath", 2}});
    TypeBuilder<Save::SaveSystem>("SaveSystem").Field("SavePath", &Save::SaveSystem::SavePath);
}

} // namespace Orvana::Systems::Save
