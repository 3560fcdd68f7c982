#include "Orvana/Platform/EPlatform.h"

#include <array>
#include <utility>

namespace Orvana::Platform {
namespace {
constexpr std::array<std::pair<EPlatform, std::string_view>, 9> NAMES{{
    {EPlatform::LinuxPlayer, "LinuxPlayer"},
    {EPlatform::WindowsPlayer, "WindowsPlayer"},
    {EPlatform::OSXPlayer, "OSXPlayer"},
    {EPlatform::Android, "Android"},
    {EPlatform::IPhonePlayer, "IPhonePlayer"},
    {EPlatform::WebGL, "WebGL"},
    {EPlatform::LinuxEditor, "LinuxEditor"},
    {EPlatform::WindowsEditor, "WindowsEditor"},
    {EPlatform::OSXEditor, "OSXEditor"},
}};
} // namespace

std::string_view PlatformName(EPlatform platform) {
    for (const auto& [value, name] : NAMES)
        if (value == platform) return name;
    return "Unknown";
}

std::optional<EPlatform> ParsePlatform(std::string_view name) {
    for (const auto& [value, text] : NAMES)
        if (text == name) return value;
    return std::nullopt;
}

} // namespace Orvana::Platform
