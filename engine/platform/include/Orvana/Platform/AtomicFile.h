#pragma once
// Replaces a file's content so that readers see the old file or the new one, never a mix: write
// a temporary file beside it, flush it to disk, then rename it over the old one.
#include <filesystem>
#include <string>
#include <string_view>

namespace Orvana::Platform {

struct FileWriteResult {
    bool Ok = false;
    std::string Error; // names the file and the system's reason
    explicit operator bool() const { return Ok; }
};

// Creates missing parent folders. On failure the old file is untouched and no temporary is left.
// A new file gets `permissions` (less the umask); a replaced file keeps its own.
// `durable` false skips flushing to disk (outputs that can be made again, such as pictures): the
// replacement is still all or nothing for readers, but may be lost if the machine stops.
FileWriteResult WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                                    unsigned permissions = 0644, bool durable = true);

} // namespace Orvana::Platform
