#pragma once
// The application's window. Sizes come in two spaces: window coordinates (what pointer events
// use) and pixels (what the renderer draws). They differ on high-density screens; Scale() is
// pixels per window unit.
#include "Orvana/Platform/Display.h"

#include <memory>
#include <string>

namespace Orvana::Platform {

enum class EFullScreenMode {
    Windowed,
    FullScreenWindow, // a borderless window covering the screen, not exclusive mode
};

struct WindowOptions {
    std::string Title = "Orvana";
    int Width = 1280; // window coordinates; ignored in full-screen mode
    int Height = 720;
    EFullScreenMode Mode = EFullScreenMode::Windowed;
    bool Resizable = true;
    bool HighDpi = true;
    bool Hidden = false; // for tests
};

struct WindowSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

class Window {
public:
    // Null on failure, with the reason in *error when given.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowSize Size() const;         // window coordinates
    WindowSize DrawableSize() const; // pixels
    float Scale() const;             // DrawableSize().Width / Size().Width, 1 when unknown

    // Resizes the window (window coordinates). In full-screen mode the size is kept for when the
    // window leaves it.
    void SetSize(int width, int height);
    std::string Title() const;
    void SetTitle(const std::string& title);

    bool IsFullScreen() const;
    // Full-screen here is always the borderless desktop kind.
    bool SetFullScreen(bool fullScreen);
    // Windowed: leaves full-screen mode and takes this size. FullScreenWindow: covers the screen
    // (the screen decides the size, so width and height are not used) and remembers the current
    // window size for SetFullScreen(false).
    bool SetResolution(int width, int height, EFullScreenMode mode);

    std::vector<Resolution> SupportedResolutions() const;
    Resolution CurrentResolution() const;
    int DisplayIndex() const;
    int RefreshRate() const; // of the window's display; 0 when unknown

    // The SDL_Window*, for the renderer and input; opaque to everyone else.
    void* NativeHandle() const;
    unsigned Id() const;

private:
    Window();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Orvana::Platform
