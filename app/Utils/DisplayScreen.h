#pragma once
// The screen and window as the display switches see them. The host installs the window it
// runs; offscreen runs and tests install their own screen.
#include <Orvana/Platform/Display.h>

#include <memory>
#include <vector>

namespace Orvana::Platform {
class Window;
}

namespace Utils {

class IDisplayScreen {
public:
    virtual ~IDisplayScreen() = default;
    virtual bool IsFullScreen() const = 0;
    // Window coordinates, the unit SetWindowed takes (not pixels: on a 2x screen a size stored
    // in pixels and applied as coordinates would double the window on every round trip).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual std::vector<Orvana::Platform::Resolution> SupportedResolutions() const = 0;
    virtual void SetWindowed(int width, int height) = 0;
    // Borderless full-screen window at that size.
    virtual void SetFullScreenWindow(int width, int height) = 0;
    virtual void SetFullScreenFlag(bool fullScreen) = 0;
};

namespace DisplayScreen {
// The installed screen, or null.
IDisplayScreen* Current();
void Install(std::unique_ptr<IDisplayScreen> screen);
// A screen over a platform window (not owned; it must outlive the installation).
std::unique_ptr<IDisplayScreen> ForWindow(Orvana::Platform::Window& window);
} // namespace DisplayScreen

} // namespace Utils
