#include "Orvana/UI/WindowHost.h"

#include "Orvana/Core/FrameRequests.h"
#include "Orvana/Core/Log.h"
#include "Orvana/Core/Runtime.h"
#include "Orvana/Platform/Display.h"
#include "Orvana/Platform/FramePacer.h"
#include "Orvana/Platform/Input.h"
#include "Orvana/Platform/Window.h"
#include "Orvana/Render/Renderer.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "Orvana/UI/EventSystem.h"
#include "UIInternal.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

namespace Orvana::UI {

struct WindowHost::Impl {
    Options options;
    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<Render::Renderer> renderer;
    std::unique_ptr<Platform::Input> input;
    Platform::FramePacer pacer;
    bool headless = false;
    bool first = true;
    bool sleepNext = false;
    double sleepFor = -1;
    std::string error;
};

WindowHost::WindowHost(Options options) : _impl(std::make_unique<Impl>()) {
    auto& d = *_impl;
    d.options = options;
    d.headless = options.Headless || Platform::Display::IsHeadless();
    if (!d.headless) {
        Platform::WindowOptions wo;
        wo.Title = options.Title;
        wo.Width = options.Width;
        wo.Height = options.Height;
        wo.Mode = options.FullScreen ? Platform::EFullScreenMode::FullScreenWindow
                                     : Platform::EFullScreenMode::Windowed;
        wo.Resizable = true;
        wo.HighDpi = true;
        std::string err;
        d.window = Platform::Window::Create(wo, &err);
        if (d.window) {
            Render::RendererOptions ro;
            ro.VSync = options.VSync;
            d.renderer = Render::Renderer::CreateForWindow(*d.window, ro, &err);
        }
        if (!d.renderer) {
            Log::Warning("No window (" + err + "); running offscreen");
            d.renderer.reset();
            d.window.reset();
            d.headless = true;
        }
    }
    if (d.headless) {
        std::string err;
        d.renderer = Render::Renderer::CreateOffscreen(options.Width, options.Height, &err);
        if (!d.renderer) {
            d.error = "Cannot create an offscreen renderer: " + err;
            return;
        }
    }
    if (d.window) {
        d.input = std::make_unique<Platform::Input>(d.window.get());
        d.pacer.SetPresentWaitsForDisplay(d.renderer->HasVSync());
        d.pacer.SetDisplayRefreshRate(d.window->RefreshRate());
        Platform::Input* in = d.input.get();
        FrameRequests::SetWakeHook([] { Platform::Input::Wake(); });
        EventSystem::SetTextInputHooks([in] { in->StartTextInput(); }, [in] { in->StopTextInput(); });
        const Platform::Window* win = d.window.get();
        EventSystem::SetTextInputRectHook([in, win](int x, int y, int w, int h) {
            float s = win->Scale(); // the kit's pixels to window coordinates
            auto c = [s](int v) { return static_cast<int>(std::lround(static_cast<float>(v) / s)); };
            in->SetTextInputRect({c(x), c(y), std::max(1, c(w)), c(h)});
        });
    }
    auto size = d.renderer->OutputSize();
    Canvas::SetScreenSize(size.Width, size.Height);
    Canvas::SetDisplayScale(d.window ? d.window->Scale() : 1.f);
    CanvasRenderer::Attach(d.renderer.get(), {255, 255, 255, 255});
}

WindowHost::~WindowHost() {
    if (!_impl->renderer) return;
    _impl->renderer->FinishCaptures(true);
    if (CanvasRenderer::Attached() == _impl->renderer.get()) CanvasRenderer::Attach(nullptr);
    CanvasRenderer::ReleaseTextures();
    if (_impl->input) FrameRequests::SetWakeHook({});
    EventSystem::SetTextInputHooks({}, {});
    EventSystem::SetTextInputRectHook({});
}

bool WindowHost::Ok() const {
    return static_cast<bool>(_impl->renderer);
}
const std::string& WindowHost::Error() const {
    return _impl->error;
}
bool WindowHost::IsHeadless() const {
    return _impl->headless;
}
Render::Renderer& WindowHost::Renderer() {
    return *_impl->renderer;
}
Platform::Window* WindowHost::Window() {
    return _impl->window.get();
}

bool WindowHost::Frame() {
    auto& d = *_impl;
    auto& rt = Runtime::Get();
    if (!d.renderer || rt.QuitRequested()) return false;
    d.renderer->FinishCaptures(false);
    if (d.input) {
        float scale = d.window ? d.window->Scale() : 1.f;
        Canvas::SetDisplayScale(scale); // follows the window onto another screen
        const bool sleep = std::exchange(d.sleepNext, false);
        for (auto& e : sleep ? d.input->Wait(d.sleepFor) : d.input->Poll()) {
            using T = Platform::EInputEventType;
            if (e.Type == T::Quit) {
                rt.Quit(0);
                continue;
            }
            if (e.Type == T::WindowResized) {
                Canvas::SetScreenSize(e.PixelWidth, e.PixelHeight);
                d.renderer->Invalidate();
                continue;
            }
            if (e.Type == T::WindowExposed) {
                d.renderer->Invalidate();
                continue;
            }
            if (auto* es = EventSystem::Current()) {
                es->PointerScale = scale;
                es->Enqueue(e);
            }
        }
    }
    float dt;
    if (d.options.FixedDeltaTime > 0) {
        dt = d.options.FixedDeltaTime;
    } else {
        double paced = d.pacer.Pace(rt.TargetFrameRate());
        dt = d.first ? 1.0f / 60 : static_cast<float>(paced);
    }
    d.first = false;
    long drawn = detail::RenderedFrames();
    long presented = d.renderer->FramesDrawn();
    rt.StepFrame(dt);
    // With no canvas the kit's render phase is idle; the frame (and any capture) still happens.
    if (detail::RenderedFrames() == drawn && CanvasRenderer::Attached() == d.renderer.get())
        detail::RenderAttachedFrame(*d.renderer);
    // A frame that drew shows something changing: the next one comes without waiting, so an
    // animation runs on until it settles. One that drew nothing sleeps until there is work.
    const bool skipped = d.renderer->FramesDrawn() == presented;
    if (d.window && d.input && d.options.SleepWhenIdle && d.options.FixedDeltaTime <= 0 && skipped &&
        !rt.QuitRequested()) {
        d.sleepFor = rt.SecondsUntilWork();
        d.sleepNext = d.sleepFor != 0;
    }
    // A skipped frame did not wait for the display in presenting; wait here instead of spinning.
    if (skipped && !d.sleepNext && d.window && d.options.FixedDeltaTime <= 0 &&
        d.pacer.EffectiveFrameRate(rt.TargetFrameRate()) == 0) {
        int hz = d.window->RefreshRate() > 0 ? d.window->RefreshRate() : 60;
        std::this_thread::sleep_for(std::chrono::microseconds(1'000'000 / hz));
    }
    return !rt.QuitRequested();
}

bool WindowHost::WillSleep() const {
    return _impl->sleepNext;
}
double WindowHost::SleepSeconds() const {
    return _impl->sleepFor;
}

int WindowHost::Run(int maxFrames) {
    if (!Ok()) return 1;
    for (int i = 0; maxFrames < 0 || i < maxFrames; ++i)
        if (!Frame()) break;
    _impl->renderer->FinishCaptures(true);
    return Runtime::Get().ExitCode();
}

void WindowHost::CaptureNextFrame(const std::filesystem::path& file, std::function<void(bool)> done) {
    if (!_impl->renderer) {
        if (done) done(false);
        return;
    }
    _impl->renderer->CaptureNextFrame(file, [done](const Render::CaptureResult& r) {
        if (!r.Ok) Log::Error("Screen capture failed: " + r.Error);
        if (done) done(r.Ok);
    });
}

void WindowHost::CaptureNextFrameAsync(const std::filesystem::path& file, std::function<void(bool)> done) {
    if (!_impl->renderer) {
        if (done) done(false);
        return;
    }
    _impl->renderer->CaptureNextFrameAsync(file, [done](const Render::CaptureResult& r) {
        if (done) done(r.Ok);
    });
}

} // namespace Orvana::UI
