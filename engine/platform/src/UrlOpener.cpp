#include "Orvana/Platform/UrlOpener.h"

#include "Orvana/Platform/PlatformLog.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Orvana::Platform::UrlOpener {
namespace {
std::mutex mutex;
Hook hook;
#if defined(__APPLE__)
std::string program = "open";
#else
std::string program = "xdg-open";
#endif

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

OpenUrlResult Spawn(const std::string& handler, const std::string& address) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The handler must not read the application's input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string programArg = handler;
    std::string addressArg = address;
    char* argv[] = {programArg.data(), addressArg.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, handler.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return {false, "cannot start '" + handler + "': " + std::strerror(error)};
    // Reaped in the background so the handler never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {true, {}};
}
} // namespace

bool IsAllowedAddress(std::string_view address) {
    if (std::any_of(address.begin(), address.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7f;
        }))
        return false;
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithNoCase(address, scheme)) {
            std::string_view rest = address.substr(scheme.size());
            return !rest.empty() && rest.front() != '/';
        }
    }
    return StartsWithNoCase(address, "mailto:") && address.size() > 7;
}

// The test hook, else the system's handler; a failure is logged under the caller's name.
static OpenUrlResult HandOver(const char* caller, const std::string& text) {
    Hook currentHook;
    std::string handler;
    {
        std::lock_guard lock(mutex);
        currentHook = hook;
        handler = program;
    }
    OpenUrlResult result = currentHook ? currentHook(text) : Spawn(handler, text);
    if (!result) PlatformLog::Error(std::string(caller) + ": '" + text + "' not opened: " + result.Error);
    return result;
}

OpenUrlResult OpenURL(std::string_view address) {
    const std::string text(address);
    if (!IsAllowedAddress(address)) {
        PlatformLog::Warning("OpenURL: refused '" + text +
                             "': only http, https and mailto addresses are opened");
        return {false, "only http, https and mailto addresses are opened"};
    }
    return HandOver("OpenURL", text);
}

OpenUrlResult OpenFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        PlatformLog::Warning("OpenFile: refused '" + file.string() + "': not a file");
        return {false, "not a file"};
    }
    const std::string text = "file://" + std::filesystem::absolute(file, ec).string();
    return HandOver("OpenFile", text);
}

Hook SetHook(Hook newHook) {
    std::lock_guard lock(mutex);
    Hook previous = std::move(hook);
    hook = std::move(newHook);
    return previous;
}

std::string SetHandlerProgram(std::string newProgram) {
    std::lock_guard lock(mutex);
    std::string previous = std::move(program);
    program = std::move(newProgram);
    return previous;
}

} // namespace Orvana::Platform::UrlOpener
