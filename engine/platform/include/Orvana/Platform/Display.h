#pragma once
// The screen the application runs on: the resolutions it supports and the one in use. All sizes
// are in pixels. The video subsystem is started on demand; without a display (dummy or offscreen
// video driver) SDL reports one virtual screen.
#include <string>
#include <vector>

namespace Orvana::Platform {

struct Resolution {
    int Width = 0;
    int Height = 0;
    int RefreshRate = 0; // Hz; 0 when unknown or not meaningful

    friend bool operator==(const Resolution&, const Resolution&) = default;
};

namespace Display {
// Every size of the screen's display modes, each once (the highest refresh rate kept), smallest
// first: by width, then height. Empty when no display can be queried.
std::vector<Resolution> SupportedResolutions(int displayIndex = 0);
// The desktop mode of the screen; {0, 0, 0} when no display can be queried.
Resolution CurrentResolution(int displayIndex = 0);
// The largest width and, separately, the largest height of any supported resolution.
Resolution MaxResolution(int displayIndex = 0);

// The deduplication and ordering SupportedResolutions applies; entries without a size are dropped.
std::vector<Resolution> NormalizeResolutions(std::vector<Resolution> modes);

// The video driver in use ("x11", "wayland", "dummy", ...), empty when none is started.
std::string VideoDriver();
// True when the video driver shows nothing on a screen (dummy or offscreen), or when no video
// driver can start at all. Such runs render offscreen.
bool IsHeadless();
} // namespace Display

} // namespace Orvana::Platform
