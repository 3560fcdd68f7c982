#pragma once
// How the platform, render and localisation layers report problems. They sit below the scene
// runtime, so they cannot write to its log directly; the application routes this handler there.
// Without a handler, entries go to stderr.
#include <functional>
#include <string_view>

namespace Orvana::Platform {

enum class ELogLevel { Info, Warning, Error };

namespace PlatformLog {
using Handler = std::function<void(ELogLevel level, std::string_view message)>;

// Replaces the handler (an empty one restores stderr) and returns the previous one.
Handler SetHandler(Handler handler);
void Write(ELogLevel level, std::string_view message);
inline void Info(std::string_view message) {
    Write(ELogLevel::Info, message);
}
inline void Warning(std::string_view message) {
    Write(ELogLevel::Warning, message);
}
inline void Error(std::string_view message) {
    Write(ELogLevel::Error, message);
}
} // namespace PlatformLog

} // namespace Orvana::Platform
