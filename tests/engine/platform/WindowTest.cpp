#include "Orvana/Platform/Window.h"
#include "Orvana/Platform/Clipboard.h"
#include "Orvana/Platform/Display.h"

#include "PlatformTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

using namespace Orvana::Platform;

namespace {

// Needs a real display: X11 under xvfb-run in CI. Without one the test skips, unless the run
// says a display must be there.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const bool required = std::getenv("ORVANA_REQUIRE_DISPLAY") != nullptr;
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
            if (required) FAIL() << "no display although ORVANA_REQUIRE_DISPLAY is set";
            GTEST_SKIP() << "no display";
        }
        std::string error;
        _window = Window::Create({.Title = "Orvana test", .Width = 640, .Height = 480}, &error);
        if (_window == nullptr) {
            if (required) FAIL() << error;
            GTEST_SKIP() << error;
        }
        // SDL falls back to a driver that shows nothing when the display cannot be opened.
        if (required && Display::IsHeadless())
            FAIL() << "the display could not be opened; SDL chose " << Display::VideoDriver();
    }

    // X11 applies window changes asynchronously.
    static bool WaitFor(const std::function<bool()>& condition) {
        for (int i = 0; i < 200; ++i) {
            SDL_PumpEvents();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }

    std::unique_ptr<Window> _window;
};

TEST_F(WindowTest, SizeTitleAndPixelScale) {
    EXPECT_EQ(_window->Size(), (WindowSize{640, 480}));
    EXPECT_FALSE(Display::IsHeadless());
    const WindowSize pixels = _window->DrawableSize();
    EXPECT_GE(pixels.Width, 640);
    EXPECT_FLOAT_EQ(_window->Scale(), static_cast<float>(pixels.Width) / 640.0f);

    _window->SetTitle("Fyzika – Čeština");
    EXPECT_EQ(_window->Title(), "Fyzika – Čeština");

    _window->SetSize(1024, 700);
    EXPECT_TRUE(WaitFor([&] { return _window->Size() == WindowSize{1024, 700}; }));
}

TEST_F(WindowTest, FullScreenAndBackRestoresTheWindowedSize) {
    // A virtual display that has just started may not list its modes yet.
    std::vector<Resolution> modes;
    WaitFor([&] { return !(modes = _window->SupportedResolutions()).empty(); });
    ASSERT_FALSE(modes.empty());
    const Resolution current = _window->CurrentResolution();
    EXPECT_GT(current.Width, 0);
    EXPECT_EQ(Display::MaxResolution().Width, modes.back().Width);

    _window->SetSize(800, 500);
    WaitFor([&] { return _window->Size() == WindowSize{800, 500}; });
    ASSERT_TRUE(_window->SetResolution(0, 0, EFullScreenMode::FullScreenWindow));
    EXPECT_TRUE(_window->IsFullScreen());
    EXPECT_TRUE(WaitFor([&] {
        return _window->Size() == WindowSize{current.Width, current.Height};
    })) << _window->Size().Width
        << "x" << _window->Size().Height;
    ASSERT_TRUE(_window->SetFullScreen(false));
    EXPECT_FALSE(_window->IsFullScreen());
    EXPECT_TRUE(WaitFor([&] { return _window->Size() == WindowSize{800, 500}; }));

    // Leaving full-screen mode for a given size, as the display switch does.
    ASSERT_TRUE(_window->SetFullScreen(true));
    ASSERT_TRUE(_window->SetResolution(1024, 700, EFullScreenMode::Windowed));
    EXPECT_FALSE(_window->IsFullScreen());
    EXPECT_TRUE(WaitFor([&] { return _window->Size() == WindowSize{1024, 700}; }));
}

TEST_F(WindowTest, SystemClipboardCarriesUnicodeText) {
    ASSERT_TRUE(Clipboard::SetText("F = m·a, Δv — „uvozovky“"));
    EXPECT_EQ(Clipboard::GetText(), "F = m·a, Δv — „uvozovky“");
}

} // namespace
