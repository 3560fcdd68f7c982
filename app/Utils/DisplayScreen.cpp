/*
 * Holds the one installed screen that the display components query, and adapts a platform window
 * to that interface. ForWindow only builds the adapter; Current returns it once it has been passed
 * to Install.
 */
#include "Utils/DisplayScreen.h"

#include <Orvana/Platform/Window.h>

namespace Utils::DisplayScreen {

namespace {
std::unique_ptr<IDisplayScreen>& Slot() {
    static std::unique_ptr<IDisplayScreen> screen;
    return screen;
}

// Forwards to the window on each call and keeps no state of its own, so size and mode are always
// the window's present ones.
class WindowScreen final : public IDisplayScreen {
public:
    explicit WindowScreen(Orvana::Platform::Window& window) : _window(window) {}
    bool IsFullScreen() const override { return _window.IsFullScreen(); }
    int Width() const override { return _window.Size().Width; }
    int Height() const override { return _window.Size().Height; }
    std::vector<Orvana::Platform::Resolution> SupportedResolutions() const override {
        return _window.SupportedResolutions();
    }
    void SetWindowed(int width, int height) override {
        _window.SetResolution(width, height, Orvana::Platform::EFullScreenMode::Windowed);
    }
    void SetFullScreenWindow(int width, int height) override {
        _window.SetResolution(width, height, Orvana::Platform::EFullScreenMode::FullScreenWindow);
    }
    void SetFullScreenFlag(bool fullScreen) override {
        // Skips the call if the preceding resolution change has already put the window in the
        // wanted mode.
        if (_window.IsFullScreen() != fullScreen) _window.SetFullScreen(fullScreen);
    }

private:
    Orvana::Platform::Window& _window;
};
} // namespace

IDisplayScreen* Current() {
    return Slot().get();
}
// Takes ownership and destroys the previous screen, so pointers obtained from Current before this
// must not be kept. Installing null removes the screen.
void Install(std::unique_ptr<IDisplayScreen> screen) {
    Slot() = std::move(screen);
}
std::unique_ptr<IDisplayScreen> ForWindow(Orvana::Platform::Window& window) {
    return std::make_unique<WindowScreen>(window);
}

} // namespace Utils::DisplayScreen
