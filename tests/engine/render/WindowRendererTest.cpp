/*
 * Draws one fixed scene through a window-backed renderer and an offscreen one, then requires the
 * two captured frames to match closely. DrawScene creates its own textures and targets on the
 * renderer it is given and returns the frame handed to its capture callback. Both renderers are
 * 128 by 96, so the images can be compared pixel by pixel. Without a display the test skips or
 * fails, depending on the environment.
 */
#include "Orvana/Platform/Window.h"
#include "Orvana/Render/ImageCompare.h"
#include "Orvana/Render/Renderer.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Orvana::Render;
using Orvana::Platform::Window;

namespace {

// One scene with every kind of drawing, on whichever renderer is given.
Image DrawScene(Renderer& r) {
    Image sprite = Image::Filled(9, 9, {0, 0, 255, 255});
    // Red goes on the top row and left column but not on the right or bottom, so a flipped or
    // shifted sample shows up in the comparison.
    for (int i = 0; i < 9; ++i) {
        sprite.Set(i, 0, {255, 0, 0, 255});
        sprite.Set(0, i, {255, 0, 0, 255});
    }
    const TextureHandle t = r.CreateTexture(9, 9, EPixelFormat::RGBA8, sprite.Pixels.data());
    r.SetScaleMode(t, EScaleMode::Nearest);
    const std::uint8_t coverage[2] = {255, 0};
    const TextureHandle glyphs = r.CreateTexture(2, 1, EPixelFormat::A8, coverage);
    r.SetScaleMode(glyphs, EScaleMode::Nearest);
    const TextureHandle target = r.CreateRenderTarget(20, 20);
    const TextureHandle glass = r.CreateRenderTarget(20, 20);

    Image frame;
    // The lambda writes to a local by reference, so it has to run before this function returns;
    // the request comes before BeginFrame so that it applies to this frame.
    r.CaptureNextFrame([&](Image image) { frame = std::move(image); });
    r.BeginFrame({30, 30, 30, 255});
    r.DrawRect({4, 4, 40, 20}, {200, 100, 0, 255});
    r.DrawRect({24, 14, 40, 20}, {0, 0, 255, 128});
    r.DrawTexture(t, {0, 0, 9, 9}, {70, 4, 36, 36}, {255, 255, 255, 255});
    r.DrawNineSlice(t, {0, 0, 9, 9}, {1, 1, 1, 1}, {4, 44, 60, 30}, {0, 255, 0, 255}, 2.0f);
    r.PushClipRect({70, 44, 20, 20});
    // The two texels stretch to 25 pixels each, so the covered one spans x 60 to 85. The clip
    // starts at x 70, leaving 70 to 85 painted.
    r.DrawTexture(glyphs, {0, 0, 2, 1}, {60, 44, 50, 40}, {255, 255, 0, 255});
    r.PopClipRect();
    r.BeginRenderTarget(target, Color{255, 255, 255, 255});
    r.DrawRect({0, 10, 20, 10}, {0, 128, 0, 255});
    r.EndRenderTarget();
    r.DrawTexture(target, {100, 60, 20, 20});
    r.BeginRenderTarget(glass, Color::Transparent());
    r.DrawRect({0, 0, 20, 20}, {255, 0, 0, 128});
    r.DrawRect({5, 5, 10, 10}, {0, 0, 255, 100});
    r.EndRenderTarget();
    r.DrawTexture(glass, {100, 30, 20, 20}, {255, 255, 255, 200});
    r.EndFrame();
    return frame;
}

TEST(WindowRenderer, DrawsWhatTheOffscreenRendererDraws) {
    const bool required = std::getenv("ORVANA_REQUIRE_DISPLAY") != nullptr;
    if (std::getenv("DISPLAY") == nullptr) {
        if (required) FAIL() << "no display although ORVANA_REQUIRE_DISPLAY is set";
        GTEST_SKIP() << "no display";
    }
    std::string error;
    auto window =
        Window::Create({.Title = "renderer", .Width = 128, .Height = 96, .Resizable = false}, &error);
    ASSERT_NE(window, nullptr) << error;
    auto onScreen = Renderer::CreateForWindow(*window, {.VSync = false}, &error);
    ASSERT_NE(onScreen, nullptr) << error;
    EXPECT_FALSE(onScreen->IsOffscreen());
    ASSERT_EQ(onScreen->OutputSize(), (PixelSize{128, 96}));
    auto offscreen = Renderer::CreateOffscreen(128, 96, &error);
    ASSERT_NE(offscreen, nullptr) << error;

    const Image a = DrawScene(*onScreen);
    const Image b = DrawScene(*offscreen);
    // Stops here if the capture never delivered a full-width image, before the comparison runs.
    ASSERT_EQ(a.Width, 128);
    const ImageDifference d = CompareImages(a, b, 2);
    EXPECT_LT(d.DifferingFraction, 0.01) << onScreen->BackendName() << ": " << d.DifferingPixels
                                         << " pixels differ, by up to " << d.MaxChannelDifference;
}

} // namespace
