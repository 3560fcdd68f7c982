#pragma once
// Opens a web address with the system's handler (xdg-open on Linux). Only http, https and mailto
// addresses are opened: anything else could start an arbitrary program through the handler. The
// address reaches the handler as one argument; no shell is involved.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Orvana::Platform {

struct OpenUrlResult {
    bool Ok = false;
    std::string Error;
    explicit operator bool() const { return Ok; }
};

namespace UrlOpener {
// Refused addresses are reported as warnings and nothing runs. Ok means the handler was started;
// it runs on its own and is not waited for.
OpenUrlResult OpenURL(std::string_view address);

// Opens an existing local file (a shipped worksheet) with the same handler, as a file:// address.
OpenUrlResult OpenFile(const std::filesystem::path& file);

// http://host..., https://host... or mailto:something; the scheme in any case, no control
// characters.
bool IsAllowedAddress(std::string_view address);

// Replaces what OpenURL does with an accepted address (tests, or hosts that show the address
// instead). An empty hook restores the system handler. Returns the previous hook.
using Hook = std::function<OpenUrlResult(const std::string& address)>;
Hook SetHook(Hook hook);

// The program started with the address as its only argument; found through PATH when it has no
// slash. Returns the previous program.
std::string SetHandlerProgram(std::string program);
} // namespace UrlOpener

} // namespace Orvana::Platform
