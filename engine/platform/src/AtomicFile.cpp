#include "Orvana/Platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvana::Platform {
namespace fs = std::filesystem;

namespace {
FileWriteResult Failure(const fs::path& file, const std::string& what, int error) {
    return {false, "cannot " + what + " '" + file.string() + "': " + std::strerror(error)};
}

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// The rename is durable only once the folder entry is on disk too.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

FileWriteResult WriteFileAtomically(const fs::path& file, std::string_view content, unsigned permissions,
                                    bool durable) {
    const fs::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) return {false, "cannot create folder '" + folder.string() + "': " + error.message()};
    }

    struct stat existing {};
    const bool replacing = ::stat(file.c_str(), &existing) == 0;
    const mode_t mode = replacing ? (existing.st_mode & 07777) : static_cast<mode_t>(permissions);

    static std::atomic<unsigned> counter{0};
    fs::path temporary = file;
    temporary += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return Failure(temporary, "create", errno);
    // A replaced file keeps its mode exactly; a new one gets the umask's say.
    if (replacing) (void)::fchmod(fd, mode);
    auto abandon = [&](const std::string& what) {
        int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return Failure(file, what, error);
    };
    if (!WriteAll(fd, content)) return abandon("write");
    if (durable && ::fsync(fd) != 0) return abandon("flush");
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return Failure(file, "write", error);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return Failure(file, "replace", error);
    }
    if (durable) SyncFolder(folder);
    return {true, {}};
}

} // namespace Orvana::Platform
