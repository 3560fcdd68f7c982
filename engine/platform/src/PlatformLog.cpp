#include "Orvana/Platform/PlatformLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace Orvana::Platform::PlatformLog {
namespace {
std::mutex& HandlerMutex() {
    static std::mutex mutex;
    return mutex;
}
Handler& CurrentHandler() {
    static Handler handler;
    return handler;
}
const char* LevelName(ELogLevel level) {
    switch (level) {
    case ELogLevel::Info:
        return "info";
    case ELogLevel::Warning:
        return "warning";
    case ELogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

Handler SetHandler(Handler handler) {
    std::lock_guard lock(HandlerMutex());
    Handler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

void Write(ELogLevel level, std::string_view message) {
    Handler handler;
    {
        std::lock_guard lock(HandlerMutex());
        handler = CurrentHandler();
    }
    if (handler) {
        handler(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

} // namespace Orvana::Platform::PlatformLog
