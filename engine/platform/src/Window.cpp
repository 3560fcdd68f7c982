#include "Orvana/Platform/Window.h"

#include "SdlVideo.h"

#include <algorithm>

namespace Orvana::Platform {

struct Window::Impl {
    detail::SdlSubsystem video{SDL_INIT_VIDEO | SDL_INIT_EVENTS};
    SDL_Window* window = nullptr;
    // The size to return to when leaving full-screen mode.
    WindowSize windowedSize;

    ~Impl() {
        if (window != nullptr) SDL_DestroyWindow(window);
    }
};

Window::Window() : _impl(std::make_unique<Impl>()) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    std::unique_ptr<Window> result(new Window());
    Impl& impl = *result->_impl;
    if (!impl.video.Ok()) {
        if (error != nullptr) *error = "cannot start video: " + impl.video.Error();
        return nullptr;
    }
    Uint32 flags = options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.HighDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Mode == EFullScreenMode::FullScreenWindow) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl.windowedSize = {std::max(1, options.Width), std::max(1, options.Height)};
    impl.window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   impl.windowedSize.Width, impl.windowedSize.Height, flags);
    if (impl.window == nullptr) {
        if (error != nullptr) *error = std::string("cannot create window: ") + SDL_GetError();
        return nullptr;
    }
    return result;
}

WindowSize Window::Size() const {
    WindowSize size;
    SDL_GetWindowSize(_impl->window, &size.Width, &size.Height);
    return size;
}

WindowSize Window::DrawableSize() const {
    WindowSize size;
    SDL_GetWindowSizeInPixels(_impl->window, &size.Width, &size.Height);
    return size;
}

float Window::Scale() const {
    const WindowSize points = Size();
    const WindowSize pixels = DrawableSize();
    if (points.Width <= 0 || pixels.Width <= 0) return 1.0f;
    return static_cast<float>(pixels.Width) / static_cast<float>(points.Width);
}

void Window::SetSize(int width, int height) {
    _impl->windowedSize = {std::max(1, width), std::max(1, height)};
    if (!IsFullScreen())
        SDL_SetWindowSize(_impl->window, _impl->windowedSize.Width, _impl->windowedSize.Height);
}

std::string Window::Title() const {
    return SDL_GetWindowTitle(_impl->window);
}
void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(_impl->window, title.c_str());
}

bool Window::IsFullScreen() const {
    return (SDL_GetWindowFlags(_impl->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool Window::SetFullScreen(bool fullScreen) {
    if (fullScreen == IsFullScreen()) return true;
    if (fullScreen) {
        _impl->windowedSize = Size();
        return SDL_SetWindowFullscreen(_impl->window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    if (SDL_SetWindowFullscreen(_impl->window, 0) != 0) return false;
    SDL_SetWindowSize(_impl->window, _impl->windowedSize.Width, _impl->windowedSize.Height);
    return true;
}

bool Window::SetResolution(int width, int height, EFullScreenMode mode) {
    if (mode == EFullScreenMode::FullScreenWindow) return SetFullScreen(true);
    _impl->windowedSize = {std::max(1, width), std::max(1, height)};
    if (IsFullScreen()) return SetFullScreen(false);
    SDL_SetWindowSize(_impl->window, _impl->windowedSize.Width, _impl->windowedSize.Height);
    return true;
}

int Window::DisplayIndex() const {
    return std::max(0, SDL_GetWindowDisplayIndex(_impl->window));
}

std::vector<Resolution> Window::SupportedResolutions() const {
    return Display::SupportedResolutions(DisplayIndex());
}
Resolution Window::CurrentResolution() const {
    return Display::CurrentResolution(DisplayIndex());
}
int Window::RefreshRate() const {
    return CurrentResolution().RefreshRate;
}

void* Window::NativeHandle() const {
    return _impl->window;
}
unsigned Window::Id() const {
    return SDL_GetWindowID(_impl->window);
}

} // namespace Orvana::Platform
