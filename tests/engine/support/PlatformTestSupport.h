/*
 * Gives tests scoped control over state outside themselves: files on disk, environment variables
 * and the platform log handler. Each class changes that state in its constructor and undoes the
 * change in its destructor, so a test cleans up even when it returns early on a failed assertion.
 * Objects of the same kind should be destroyed in reverse order of creation, as locals are,
 * because each restores what it found.
 */
#pragma once
// Small helpers shared by the platform, render and localisation tests.
#include "Orvana/Platform/PlatformLog.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Orvana::Testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at once and the counter separates folders
        // within one, as in orvana-test-4711-0 and then orvana-test-4711-1. Process ids get
        // reused, so leftovers under the same name are removed first.
        _path = std::filesystem::temp_directory_path() /
                ("orvana-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// A file that can't be opened gives an empty string, the same as an empty file.
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Sets an environment variable for a scope and restores what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied before the change, since setenv may invalidate the pointer from
        // getenv. A null value unsets the variable for the scope.
        if (const char* old = std::getenv(name)) _old = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name.c_str(), _old->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    // Empty when the variable was not set, which the destructor restores by unsetting it.
    std::optional<std::string> _old;
};

// Captures what the platform layers report while it lives.
class PlatformLogCapture {
public:
    PlatformLogCapture() {
        _previous =
            Platform::PlatformLog::SetHandler([this](Platform::ELogLevel level, std::string_view message) {
                // Messages may arrive from other threads, so Count takes the same lock. The
                // handler holds this pointer and must be replaced before the members go away.
                std::lock_guard lock(_mutex);
                _entries.push_back({level, std::string(message)});
            });
    }
    ~PlatformLogCapture() { Platform::PlatformLog::SetHandler(std::move(_previous)); }

    int Count(Platform::ELogLevel level, const std::string& fragment = "") const {
        std::lock_guard lock(_mutex);
        int count = 0;
        for (const auto& [entryLevel, message] : _entries)
            if (entryLevel == level && message.find(fragment) != std::string::npos) ++count;
        return count;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<Platform::ELogLevel, std::string>> _entries;
    Platform::PlatformLog::Handler _previous;
};

} // namespace Orvana::Testing
