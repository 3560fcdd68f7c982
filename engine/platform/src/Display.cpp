#include "Orvana/Platform/Display.h"

#include "SdlVideo.h"

#include <algorithm>
#include <cstdlib>

namespace Orvana::Platform::Display {

std::vector<Resolution> NormalizeResolutions(std::vector<Resolution> modes) {
    std::erase_if(modes, [](const Resolution& r) { return r.Width <= 0 || r.Height <= 0; });
    // Highest refresh first within a size, so unique() keeps it.
    std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        if (a.Width != b.Width) return a.Width < b.Width;
        if (a.Height != b.Height) return a.Height < b.Height;
        return a.RefreshRate > b.RefreshRate;
    });
    auto end = std::unique(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        return a.Width == b.Width && a.Height == b.Height;
    });
    modes.erase(end, modes.end());
    return modes;
}

std::vector<Resolution> SupportedResolutions(int displayIndex) {
    detail::SdlSubsystem video(SDL_INIT_VIDEO);
    if (!video.Ok()) return {};
    std::vector<Resolution> modes;
    const int count = SDL_GetNumDisplayModes(displayIndex);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(displayIndex, i, &mode) == 0)
            modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    modes = NormalizeResolutions(std::move(modes));
    // Some drivers list no usable mode (the offscreen one lists a single 0x0) but know the
    // desktop's, or at least the display's bounds.
    if (modes.empty()) {
        SDL_DisplayMode desktop{};
        SDL_Rect bounds{};
        if (SDL_GetDesktopDisplayMode(displayIndex, &desktop) == 0 && desktop.w > 0 && desktop.h > 0)
            modes.push_back({desktop.w, desktop.h, desktop.refresh_rate});
        else if (SDL_GetDisplayBounds(displayIndex, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
            modes.push_back({bounds.w, bounds.h, 0});
    }
    return modes;
}

Resolution CurrentResolution(int displayIndex) {
    detail::SdlSubsystem video(SDL_INIT_VIDEO);
    if (!video.Ok()) return {};
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(displayIndex, &mode) != 0) return {};
    return {mode.w, mode.h, mode.refresh_rate};
}

Resolution MaxResolution(int displayIndex) {
    Resolution largest;
    for (const Resolution& r : SupportedResolutions(displayIndex)) {
        largest.Width = std::max(largest.Width, r.Width);
        largest.Height = std::max(largest.Height, r.Height);
    }
    return largest;
}

std::string VideoDriver() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "";
}

bool IsHeadless() {
    detail::SdlSubsystem video(SDL_INIT_VIDEO);
    if (!video.Ok()) return true;
    return detail::IsHeadlessDriver(SDL_GetCurrentVideoDriver());
}

} // namespace Orvana::Platform::Display
