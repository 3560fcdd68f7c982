#pragma once
// The kind of platform the application runs on; authored platform lists use these names.
#include <optional>
#include <string_view>
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Orvana::Platform {

enum class EPlatform {
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    WebGL,
    LinuxEditor,
    WindowsEditor,
    OSXEditor,
};

// Decided when the engine is compiled.
constexpr EPlatform CurrentPlatform() {
#if defined(__EMSCRIPTEN__)
    return EPlatform::WebGL;
#elif defined(__ANDROID__)
    return EPlatform::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return EPlatform::IPhonePlayer;
#else
    return EPlatform::OSXPlayer;
#endif
#elif defined(_WIN32)
    return EPlatform::WindowsPlayer;
#else
    return EPlatform::LinuxPlayer;
#endif
}

constexpr bool IsMobile(EPlatform platform) {
    return platform == EPlatform::Android || platform == EPlatform::IPhonePlayer;
}

// Desktop platforms have windows that can leave full-screen mode.
constexpr bool IsDesktop(EPlatform platform) {
    return !IsMobile(platform) && platform != EPlatform::WebGL;
}

std::string_view PlatformName(EPlatform platform);
// Accepts the names above exactly; anything else is nullopt.
std::optional<EPlatform> ParsePlatform(std::string_view name);

} // namespace Orvana::Platform
