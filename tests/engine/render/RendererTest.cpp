/*
 * Draws small scenes with an offscreen renderer, reads the pixels back and compares single
 * positions with colours worked out by hand. The first tests cover shapes, textures, nine-slices,
 * clipping, render targets and captures. Later ones check the probe, a dry run of a frame's calls
 * that tells whether drawing them would change the picture, and compare direct blending with SDL's
 * own result. Every test works on a renderer of its own, so textures, clips and pending captures
 * do not carry over.
 */
#include "Orvana/Render/Renderer.h"
#include "Orvana/Render/ImageIO.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Orvana::Render;
using Orvana::Platform::ELogLevel;
using Orvana::Testing::PlatformLogCapture;
using Orvana::Testing::TempFolder;

namespace {

constexpr Color RED{255, 0, 0, 255};
constexpr Color GREEN{0, 255, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color BLACK{0, 0, 0, 255};
constexpr Color WHITE{255, 255, 255, 255};

std::unique_ptr<Renderer> Offscreen(int width = 64, int height = 64) {
    std::string error;
    auto renderer = Renderer::CreateOffscreen(width, height, &error);
    EXPECT_NE(renderer, nullptr) << error;
    return renderer;
}

// Within one step of rounding on every channel.
::testing::AssertionResult Near(Color actual, Color expected, int tolerance = 1) {
    // The channels are widened to int first: 0 - 255 stays -255, whereas in eight bits it would
    // wrap to 1 and pass as near.
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.R, expected.R) || off(actual.G, expected.G) || off(actual.B, expected.B) ||
        off(actual.A, expected.A))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.R) << "," << int(actual.G) << "," << int(actual.B) << ","
               << int(actual.A) << "), expected (" << int(expected.R) << "," << int(expected.G) << ","
               << int(expected.B) << "," << int(expected.A) << ")";
    return ::testing::AssertionSuccess();
}

// A 9x9 picture: red corners, green edges, a blue centre, each three pixels wide.
Image NineSliceSource() {
    Image image = Image::Filled(9, 9, BLUE);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            // The colours change at 3 and 6, exactly where the border width of 3 used below cuts
            // the picture, so a cut that is one pixel off picks up the wrong colour.
            const bool edgeX = x < 3 || x >= 6, edgeY = y < 3 || y >= 6;
            if (edgeX && edgeY)
                image.Set(x, y, RED);
            else if (edgeX || edgeY)
                image.Set(x, y, GREEN);
        }
    return image;
}

TEST(Renderer, OffscreenReportsItsBackEnd) {
    auto r = Offscreen(100, 50);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->IsOffscreen());
    EXPECT_EQ(r->BackendName(), "software");
    EXPECT_EQ(r->OutputSize(), (PixelSize{100, 50}));
    // An empty size gives null. The helper above is not used here because it would record that
    // null as a failure.
    EXPECT_EQ(Renderer::CreateOffscreen(0, 10), nullptr);
}

TEST(Renderer, RectsFillAndBlend) {
    auto r = Offscreen();
    r->BeginFrame(WHITE);
    r->DrawRect({0, 0, 10, 10}, RED);
    // Over white, red and green keep 255 * (1 - 128/255) = 127 while blue stays at 255.
    r->DrawRect({20, 20, 10, 10}, {0, 0, 255, 128}); // half blue over white
    r->DrawRect({40, 40, 10, 10}, {0, 255, 0, 0});   // invisible
    const Image frame = r->ReadPixels();
    r->EndFrame();
    ASSERT_EQ(frame.Width, 64);
    EXPECT_TRUE(Near(frame.At(0, 0), RED));
    // Rectangles are half-open: x 0 with width 10 covers pixels 0 to 9, and pixel 10 is the first
    // one outside.
    EXPECT_TRUE(Near(frame.At(9, 9), RED));
    EXPECT_TRUE(Near(frame.At(10, 10), WHITE));
    EXPECT_TRUE(Near(frame.At(25, 25), {127, 127, 255, 255}, 2));
    EXPECT_TRUE(Near(frame.At(45, 45), WHITE));
}

TEST(Renderer, TexturesAreTintedScaledAndUpdatable) {
    auto r = Offscreen();
    const Image white = Image::Filled(2, 2, WHITE);
    const TextureHandle rgba = r->CreateTexture(2, 2, EPixelFormat::RGBA8, white.Pixels.data());
    // Glyph coverage: a 4x1 strip of full, half and no coverage.
    const std::uint8_t coverage[4] = {255, 128, 0, 255};
    // A8 carries one byte per texel and no colour of its own, so the tint supplies it: coverage
    // 128 under green over black gives (0, 128, 0).
    const TextureHandle a8 = r->CreateTexture(4, 1, EPixelFormat::A8, coverage);
    const std::uint8_t bgra[4] = {255, 0, 0, 255}; // blue, in B, G, R, A order
    const TextureHandle video =
        r->CreateTexture(1, 1, EPixelFormat::BGRA8, bgra, 0, ETextureAccess::Streaming);
    ASSERT_TRUE(rgba && a8 && video);
    EXPECT_EQ(r->TextureSize(a8), (PixelSize{4, 1}));

    r->BeginFrame(BLACK);
    r->DrawTexture(rgba, {0, 0, 10, 10}, RED);
    r->DrawTexture(rgba, {10, 0, 10, 10}, {255, 255, 255, 128}); // half white over black
    // Nearest keeps the four texels as flat blocks of 10 pixels in the 40-pixel destination, so x
    // 5, 15, 25 and 35 each land in the middle of one texel. Linear filtering would mix
    // neighbours.
    r->SetScaleMode(a8, EScaleMode::Nearest);
    r->DrawTexture(a8, {0, 0, 4, 1}, {0, 20, 40, 10}, GREEN);
    r->DrawTexture(video, {50, 50, 4, 4});
    Image frame = r->ReadPixels();
    r->EndFrame();
    EXPECT_TRUE(Near(frame.At(5, 5), RED));
    EXPECT_TRUE(Near(frame.At(15, 5), {128, 128, 128, 255}, 2));
    EXPECT_TRUE(Near(frame.At(5, 25), GREEN));
    EXPECT_TRUE(Near(frame.At(15, 25), {0, 128, 0, 255}, 2));
    EXPECT_TRUE(Near(frame.At(25, 25), BLACK));
    EXPECT_TRUE(Near(frame.At(35, 25), GREEN));
    EXPECT_TRUE(Near(frame.At(51, 51), BLUE));

    // Replacing one texel of the atlas, as the glyph cache does.
    const std::uint8_t cleared = 0;
    EXPECT_TRUE(r->UpdateTexture(a8, {0, 0, 1, 1}, &cleared));
    // Columns 3 and 4 are asked for, but the strip ends at column 3, so the update is refused.
    EXPECT_FALSE(r->UpdateTexture(a8, {3, 0, 2, 1}, coverage)); // runs past the edge
    r->BeginFrame(BLACK);
    r->DrawTexture(a8, {0, 0, 4, 1}, {0, 20, 40, 10}, GREEN);
    frame = r->ReadPixels();
    r->EndFrame();
    // Texel 0 has lost its coverage and lets the black through, while the block of texel 3 is as
    // green as before.
    EXPECT_TRUE(Near(frame.At(5, 25), BLACK));
    EXPECT_TRUE(Near(frame.At(35, 25), GREEN));

    r->DestroyTexture(rgba);
    // The caller's handle still has its old value, but the renderer no longer accepts it; other
    // textures are not affected.
    EXPECT_FALSE(r->IsValid(rgba));
    EXPECT_TRUE(r->IsValid(a8));
}

TEST(Renderer, NineSliceKeepsCornersStretchesEdgesAndShrinksBordersThatDoNotFit) {
    auto r = Offscreen();
    const Image source = NineSliceSource();
    const TextureHandle t = r->CreateTexture(9, 9, EPixelFormat::RGBA8, source.Pixels.data());
    r->SetScaleMode(t, EScaleMode::Nearest);
    r->BeginFrame(BLACK);
    // The borders stay 3 pixels wide and the middle stretches to 30 - 6 = 24 across and 20 - 6 =
    // 14 down. The right border therefore starts at x 27 and the bottom one at y 17.
    r->DrawNineSlice(t, {0, 0, 9, 9}, {3, 3, 3, 3}, {0, 0, 30, 20});
    // The square covers x 40 to 59, so with doubled borders its centre runs from 46 to 53. The
    // probe at (45, 5) is still in the red corner, and (50, 10) keeps the black of the clear.
    r->DrawNineSlice(t, {0, 0, 9, 9}, {3, 3, 3, 3}, {40, 0, 20, 20}, WHITE, 2.0f,
                     false);                                        // 6 px borders, hollow
    // Two borders of 3 need 6 pixels where only 4 exist, so each gets half. Nothing is left for
    // edges or centre, and the whole square turns red.
    r->DrawNineSlice(t, {0, 0, 9, 9}, {3, 3, 3, 3}, {0, 40, 4, 4}); // borders shrink to 2 px
    const Image frame = r->ReadPixels();
    r->EndFrame();

    struct Probe {
        int x, y;
        Color expected;
    };
    const Probe probes[] = {
        {1, 1, RED},
        {2, 2, RED},
        {3, 3, BLUE},
        {15, 1, GREEN},
        {1, 10, GREEN},
        {15, 10, BLUE},
        {26, 10, BLUE},
        {27, 10, GREEN},
        {28, 18, RED},
        {29, 19, RED},
        {30, 19, BLACK},
        // scaled borders and no centre
        {45, 5, RED},
        {42, 10, GREEN},
        {50, 2, GREEN},
        {50, 10, BLACK},
        {58, 18, RED},
        // borders larger than the destination: all corners
        {0, 40, RED},
        {3, 43, RED},
        {1, 42, RED},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(frame.At(p.x, p.y), p.expected)) << "at " << p.x << "," << p.y;
}

// A magnified picture cut by a clip edge keeps every texel where it was.
TEST(Renderer, ClippingAMagnifiedTextureDoesNotShiftIt) {
    auto r = Offscreen(32, 8);
    Image strip = Image::Filled(4, 1, RED);
    strip.Set(1, 0, GREEN);
    strip.Set(2, 0, BLUE);
    strip.Set(3, 0, WHITE);
    const TextureHandle t = r->CreateTexture(4, 1, EPixelFormat::RGBA8, strip.Pixels.data());
    r->SetScaleMode(t, EScaleMode::Nearest);
    r->BeginFrame(BLACK);
    // Each texel covers 32 / 4 = 8 pixels, so the colours change at x 8, 16 and 24. The clip
    // leaves x 5 to 26. Squeezing the strip into the clipped width, or rounding the cut source to
    // whole texels, would move those changes.
    r->PushClipRect({5, 0, 22, 8}); // cuts into the first and last texel
    r->DrawTexture(t, {0, 0, 32, 8});
    r->PopClipRect();
    const Image frame = r->ReadPixels();
    r->EndFrame();
    // The probes sit on both sides of each boundary: the clip edges at 5 and 27 and the texel
    // changes at 8, 16 and 24.
    const std::pair<int, Color> probes[] = {{4, BLACK}, {5, RED},   {7, RED},    {8, GREEN},  {15, GREEN},
                                            {16, BLUE}, {23, BLUE}, {24, WHITE}, {26, WHITE}, {27, BLACK}};
    for (const auto& [x, expected] : probes)
        EXPECT_TRUE(Near(frame.At(x, 4), expected)) << "at x " << x;
}

// Glyphs and sprites come from sub-rectangles of wide atlases; each must start on its own texel.
TEST(Renderer, AtlasSubRectanglesSampleTheirOwnTexels) {
    auto r = Offscreen(32, 4);
    // Red is twice the column, at most 198, so it fits a byte and tells which texel a pixel came
    // from. With a width of 100, most texel edges have no exact binary fraction, which is where
    // rounding could pick a neighbour.
    Image atlas = Image::Filled(100, 1, BLACK);
    for (int x = 0; x < 100; ++x)
        atlas.Set(x, 0, {std::uint8_t(x * 2), 0, 0, 255});
    const TextureHandle t = r->CreateTexture(100, 1, EPixelFormat::RGBA8, atlas.Pixels.data());
    for (int start = 0; start + 3 <= 100; ++start) {
        r->BeginFrame(BLUE);
        r->DrawTexture(t, {float(start), 0, 3, 1}, {0, 0, 30, 4}, WHITE);
        const Image frame = r->ReadPixels();
        r->EndFrame();
        // Three texels spread over 30 pixels give ten pixels each, and the probes take the first
        // and last of every block. With start 40, pixel 19 must show texel 41, red 82. The
        // comparison is exact because neighbouring texels differ by only 2.
        for (int x : {0, 9, 10, 19, 20, 29})
            ASSERT_EQ(frame.At(x, 2).R, (start + x / 10) * 2) << "texel " << start << ", pixel " << x;
    }
}

TEST(Renderer, ClipRectanglesIntersectAndPop) {
    auto r = Offscreen();
    const Image white = Image::Filled(1, 1, WHITE);
    const TextureHandle t = r->CreateTexture(1, 1, EPixelFormat::RGBA8, white.Pixels.data());
    r->BeginFrame(BLACK);
    r->PushClipRect({10, 10, 20, 20});
    r->PushClipRect({20, 20, 20, 20});
    // The outer clip spans 10 to 30 and the inner one 20 to 40 on both axes, which leaves 20 to
    // 30, a size of 10.
    EXPECT_EQ(r->CurrentClipRect(), (Rect{20, 20, 10, 10}));
    r->DrawRect({0, 0, 64, 64}, RED);
    r->PopClipRect();
    const TexturedQuad quad{{0, 0, 1, 1}, {0, 0, 64, 16}, GREEN};
    r->DrawQuads(t, std::span(&quad, 1)); // only rows 10..15 of the outer clip
    // An empty intersection has to hide everything. Treated as "no clip", it would let the blue
    // through at (55, 55).
    r->PushClipRect({50, 50, 10, 10});    // outside the outer clip: nothing at all
    r->DrawRect({0, 0, 64, 64}, BLUE);
    r->PopClipRect();
    r->PopClipRect();
    // Both clips are gone by now, so this corner, which the outer clip excluded, can be drawn
    // again.
    r->DrawRect({60, 0, 4, 4}, BLUE);
    const Image frame = r->ReadPixels();
    r->EndFrame();

    EXPECT_TRUE(Near(frame.At(25, 25), RED));
    EXPECT_TRUE(Near(frame.At(29, 29), RED));
    EXPECT_TRUE(Near(frame.At(30, 30), BLACK));
    EXPECT_TRUE(Near(frame.At(15, 25), BLACK));
    EXPECT_TRUE(Near(frame.At(12, 12), GREEN));
    EXPECT_TRUE(Near(frame.At(5, 12), BLACK));
    EXPECT_TRUE(Near(frame.At(35, 12), BLACK));
    EXPECT_TRUE(Near(frame.At(55, 55), BLACK));
    EXPECT_TRUE(Near(frame.At(61, 1), BLUE));
}

TEST(Renderer, RenderTargetsAreDrawnIntoAndThenUsedAsTextures) {
    auto r = Offscreen();
    const TextureHandle target = r->CreateRenderTarget(16, 16);
    ASSERT_TRUE(target);
    r->BeginFrame(BLACK);
    r->PushClipRect({0, 0, 4, 4}); // the frame's clip does not reach into the target
    ASSERT_TRUE(r->BeginRenderTarget(target, BLUE));
    // Inside the target the clip covers its full 16x16 area; ending the target brings back the
    // frame's 4x4 clip, as checked below.
    EXPECT_EQ(r->CurrentClipRect(), (Rect{0, 0, 16, 16}));
    r->DrawRect({8, 0, 8, 16}, GREEN);
    const Image inside = r->ReadPixels();
    r->EndRenderTarget();
    EXPECT_EQ(r->CurrentClipRect(), (Rect{0, 0, 4, 4}));
    r->PopClipRect();
    r->DrawTexture(target, {32, 32, 16, 16});
    // Scaled to twice its size, the target changes from blue to green at x 16 instead of 8, so x 8
    // and 24 lie in the middle of the two halves.
    r->DrawTexture(target, {0, 0, 16, 16}, {0, 0, 32, 32}, {255, 255, 255, 255});
    const Image frame = r->ReadPixels();
    r->EndFrame();

    EXPECT_EQ(inside.Width, 16);
    EXPECT_TRUE(Near(inside.At(2, 2), BLUE));
    EXPECT_TRUE(Near(inside.At(12, 2), GREEN));
    EXPECT_TRUE(Near(frame.At(34, 40), BLUE));
    EXPECT_TRUE(Near(frame.At(44, 40), GREEN));
    EXPECT_TRUE(Near(frame.At(8, 8), BLUE));
    EXPECT_TRUE(Near(frame.At(24, 8), GREEN));
    EXPECT_TRUE(Near(frame.At(20, 40), BLACK));

    // Translucent drawing composes the same through a target as straight onto the frame.
    const TextureHandle glass = r->CreateRenderTarget(8, 8);
    // No clear colour is passed, so the result relies on a new target starting out transparent.
    // Targets can be drawn into outside a frame as well.
    ASSERT_TRUE(r->BeginRenderTarget(glass));
    r->DrawRect({0, 0, 8, 8}, {255, 0, 0, 128});
    r->EndRenderTarget();
    ASSERT_TRUE(r->BeginRenderTarget(glass)); // drawn into again, without clearing
    r->DrawRect({0, 0, 4, 8}, {0, 0, 255, 128});
    r->EndRenderTarget();
    r->BeginFrame(WHITE);
    r->DrawTexture(glass, {0, 0, 8, 8});
    r->DrawRect({10, 0, 8, 8}, {255, 0, 0, 128});
    r->DrawRect({10, 0, 4, 8}, {0, 0, 255, 128});
    const Image composed = r->ReadPixels();
    r->EndFrame();
    // The direct copy stands ten pixels to the right of the target's picture. Pixels 6 and 16 have
    // only the red layer; 2 and 12 have blue on top of it.
    EXPECT_TRUE(Near(composed.At(6, 4), composed.At(16, 4), 3));
    // Red must stay at 255. If the target's colour, already weighted by alpha 128, were weighted
    // again when drawn, red would drop to about 64 + 127 = 191.
    EXPECT_TRUE(Near(composed.At(6, 4), {255, 127, 127, 255}, 3));
    EXPECT_TRUE(Near(composed.At(2, 4), composed.At(12, 4), 3));

    // A target cannot take texture uploads, nor be drawn into itself.
    const std::uint8_t px[4] = {};
    EXPECT_FALSE(r->UpdateTexture(target, {0, 0, 1, 1}, px));
    PlatformLogCapture log;
    ASSERT_TRUE(r->BeginRenderTarget(target));
    // The refused call opens nothing, so the single EndRenderTarget below closes the first one.
    EXPECT_FALSE(r->BeginRenderTarget(target));
    r->EndRenderTarget();
}

TEST(Renderer, TheNextFrameIsCapturedToAPngFileAndToMemory) {
    TempFolder folder;
    auto r = Offscreen(32, 16);
    const auto file = folder / "SS/32x16/cs/Menu.png";
    std::optional<CaptureResult> fileResult;
    std::optional<Image> memory;
    // Both captures are requested before the frame starts and served by the same frame, so the
    // file and the picture in memory have to match. The callbacks write into locals, which must
    // live until the frame has ended.
    r->CaptureNextFrame(file, [&](const CaptureResult& result) { fileResult = result; });
    r->CaptureNextFrame([&](Image image) { memory = std::move(image); });

    r->BeginFrame(BLACK);
    r->DrawRect({0, 0, 16, 16}, RED);
    EXPECT_FALSE(fileResult.has_value()); // not before the frame ends
    r->EndFrame();

    ASSERT_TRUE(fileResult.has_value());
    EXPECT_TRUE(fileResult->Ok) << fileResult->Error;
    const ImageResult loaded = LoadImageFile(file);
    ASSERT_TRUE(loaded.Ok) << loaded.Error;
    EXPECT_EQ(loaded.Value.Width, 32);
    EXPECT_EQ(loaded.Value.Height, 16);
    // No tolerance is needed, since PNG is lossless and opaque fills involve no rounding.
    EXPECT_TRUE(Near(loaded.Value.At(3, 3), RED, 0));
    EXPECT_TRUE(Near(loaded.Value.At(20, 3), BLACK, 0));
    ASSERT_TRUE(memory.has_value());
    EXPECT_EQ(memory->Pixels, loaded.Value.Pixels);

    // Requests are served once.
    fileResult.reset();
    r->BeginFrame(BLACK);
    r->EndFrame();
    EXPECT_FALSE(fileResult.has_value());
}

TEST(Renderer, UnbalancedClipIsReportedAndDoesNotLeakIntoTheNextFrame) {
    auto r = Offscreen(16, 16);
    PlatformLogCapture log;
    r->BeginFrame(BLACK);
    r->PushClipRect({0, 0, 1, 1});
    // Ending the frame with a clip still pushed logs one warning and discards it. If it survived,
    // the 1x1 clip would hide the green at (8, 8) in the next frame.
    r->EndFrame();
    EXPECT_EQ(log.Count(ELogLevel::Warning, "clip"), 1);
    r->BeginFrame(BLACK);
    r->DrawRect({0, 0, 16, 16}, GREEN);
    const Image frame = r->ReadPixels();
    r->EndFrame();
    EXPECT_TRUE(Near(frame.At(8, 8), GREEN));
}

// The calls of one frame, drawn or only probed.
void Scene(Renderer& r, TextureHandle texture, float x, Color tint = WHITE) {
    // Uses a plain rectangle, a single texture and a batch, which count as three draw calls; the
    // clip calls add none. The x value moves all three, while the tint reaches only the single
    // texture.
    r.PushClipRect({0, 0, 48, 48});
    r.DrawRect({x, 0, 8, 8}, RED);
    r.DrawTexture(texture, {x, 20, 8, 8}, tint);
    const TexturedQuad quads[] = {{{0, 0, 2, 2}, {x, 40, 4, 4}, WHITE}};
    r.DrawQuads(texture, quads);
    r.PopClipRect();
}

// Returns true when the frame has to be drawn and false when it would repeat the last drawn one.
// It shares Scene with Draw, so the calls match exactly unless an argument is changed on purpose.
bool Probe(Renderer& r, TextureHandle texture, float x, Color clear = BLACK, Color tint = WHITE) {
    r.BeginProbe(clear);
    Scene(r, texture, x, tint);
    return r.EndProbe();
}

// Draws for real, which makes this frame the one that later probes are compared with.
void Draw(Renderer& r, TextureHandle texture, float x, Color clear = BLACK, Color tint = WHITE) {
    r.BeginFrame(clear);
    Scene(r, texture, x, tint);
    r.EndFrame();
}

TEST(Renderer, AProbeTellsWhetherAFrameWouldRepeatTheLastDrawnOneAndDrawsNothing) {
    auto r = Offscreen(64, 64);
    const Image blue = Image::Filled(2, 2, BLUE);
    const TextureHandle texture = r->CreateTexture(2, 2, EPixelFormat::RGBA8, blue.Pixels.data());
    EXPECT_TRUE(Probe(*r, texture, 0)) << "nothing drawn yet";
    Draw(*r, texture, 0);
    EXPECT_EQ(r->FramesDrawn(), 1);
    EXPECT_EQ(r->LastFrameDrawCalls(), 3);
    const Image drawn = r->ReadPixels();
    EXPECT_FALSE(Probe(*r, texture, 0));

    // A probe of other calls leaves the picture as it was.
    EXPECT_TRUE(Probe(*r, texture, 10));
    EXPECT_EQ(r->ReadPixels().Pixels, drawn.Pixels);
    EXPECT_EQ(r->FramesDrawn(), 1);
    EXPECT_TRUE(Probe(*r, texture, 0, WHITE)) << "clear colour";
    EXPECT_TRUE(Probe(*r, texture, 0, BLACK, GREEN)) << "tint";
    r->BeginProbe(BLACK);
    Scene(*r, texture, 0);
    // A fully transparent rectangle changes no pixel, but the comparison looks at the calls and
    // not at their effect.
    r->DrawRect({0, 0, 1, 1}, {0, 0, 0, 0});
    EXPECT_TRUE(r->EndProbe()) << "one more call, even an invisible one";
    // The probes in between did not replace the remembered frame, so the original scene still
    // matches it.
    EXPECT_FALSE(Probe(*r, texture, 0));

    // Whatever changes pixels or may have lost them draws the next frame, once.
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Image green = Image::Filled(2, 2, GREEN);
    // None of these changes alters the calls Scene makes, so a comparison of calls alone would
    // miss them and leave a stale picture.
    const Case cases[] = {
        {"texture updated",
         [&] {
             r->UpdateTexture(texture, {0, 0, 1, 1}, green.Pixels.data());
         }},
        {"scale mode", [&] { r->SetScaleMode(texture, EScaleMode::Linear); }},
        {"another texture destroyed",
         [&] { r->DestroyTexture(r->CreateTexture(1, 1, EPixelFormat::A8, nullptr)); }},
        {"target drawn into",
         [&] {
             // Scene does not use this target; drawing into it is enough to ask for a new frame.
             const TextureHandle target = r->CreateRenderTarget(4, 4);
             ASSERT_TRUE(r->BeginRenderTarget(target));
             r->DrawRect({0, 0, 2, 2}, RED);
             r->EndRenderTarget();
         }},
        {"invalidated", [&] { r->Invalidate(); }},
        {"capture requested", [&] { r->CaptureNextFrame([](Image) {}); }},
        {"drawn outside a frame",
         [&] {
             // Without BeginFrame this lands on the finished picture, which the remembered calls
             // then no longer describe.
             r->DrawRect({0, 0, 4, 4}, GREEN);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // After the change one probe asks for a frame, and drawing it settles the matter, so the
        // next probe matches again. Each case thus starts from a settled state.
        c.change();
        EXPECT_TRUE(Probe(*r, texture, 0));
        Draw(*r, texture, 0);
        EXPECT_FALSE(Probe(*r, texture, 0));
    }

    // A target drawn into without clearing adds up, so a frame doing that is always drawn.
    const TextureHandle target = r->CreateRenderTarget(8, 8);
    // Issues the same calls as a probe or as a real frame and, for a probe, passes on its answer.
    auto accumulating = [&](bool probe) {
        if (probe)
            r->BeginProbe(BLACK);
        else
            r->BeginFrame(BLACK);
        EXPECT_TRUE(r->BeginRenderTarget(target));
        // Each pass lays alpha 64 over what the target already holds: 64 after one pass, about 64
        // + 64 * 191/255 = 112 after two. Equal calls therefore give different pictures, and
        // comparing them proves nothing.
        r->DrawRect({0, 0, 8, 8}, {255, 0, 0, 64});
        r->EndRenderTarget();
        r->DrawTexture(target, {0, 0, 8, 8});
        if (probe) return r->EndProbe();
        r->EndFrame();
        return true;
    };
    accumulating(false);
    EXPECT_TRUE(accumulating(true));
}

TEST(Renderer, ARenderTargetMadeDuringAProbeIsClearAndTheProbeKeepsTheStateAroundIt) {
    auto r = Offscreen(16, 16);
    const TextureHandle outer = r->CreateRenderTarget(16, 16);
    ASSERT_TRUE(r->BeginRenderTarget(outer, RED));
    r->PushClipRect({0, 0, 4, 4});
    // The probe starts while another target is active and clipped. It behaves like a new frame
    // inside, and EndProbe has to put back both the target and its clip.
    r->BeginProbe(BLACK);
    EXPECT_EQ(r->CurrentClipRect(), (Rect{0, 0, 16, 16})) << "a probe starts unclipped";
    r->PushClipRect({2, 2, 4, 4});
    // Drawing is suppressed during a probe, but the new target must still be cleared for real,
    // since it lives on after the probe. Making it must not disturb the probe's own clip either.
    const TextureHandle made = r->CreateRenderTarget(4, 4);
    EXPECT_EQ(r->CurrentClipRect(), (Rect{2, 2, 4, 4}));
    r->PopClipRect();
    r->EndProbe();
    EXPECT_EQ(r->CurrentClipRect(), (Rect{0, 0, 4, 4}));
    r->PopClipRect();
    // If the probe had lost the outer target, this green would land elsewhere and the read would
    // not come from the same place.
    r->DrawRect({0, 0, 16, 16}, GREEN);
    EXPECT_TRUE(Near(r->ReadPixels().At(8, 8), GREEN)) << "still drawing into the outer target";
    r->EndRenderTarget();
    // Begun without a clear colour, so the read shows what creation left in the target.
    ASSERT_TRUE(r->BeginRenderTarget(made));
    const Image inside = r->ReadPixels();
    r->EndRenderTarget();
    EXPECT_EQ(inside.At(1, 1).A, 0) << "made transparent";
}

} // namespace

namespace {

TEST(Renderer, AnAsynchronousCaptureIsWrittenOffTheFrameAndReportedLater) {
    TempFolder folder;
    auto r = Offscreen(32, 16);
    const auto file = folder / "async/shot.png";
    std::optional<CaptureResult> result;
    r->CaptureNextFrameAsync(file, [&](const CaptureResult& res) { result = res; });
    r->BeginFrame(BLACK);
    r->DrawRect({0, 0, 16, 16}, RED);
    r->EndFrame();
    EXPECT_FALSE(result.has_value()) << "reported on the renderer's thread, not from the worker";
    // Waits for the writing to finish and runs the callback on this thread; the 0 says that
    // nothing is still pending.
    EXPECT_EQ(r->FinishCaptures(true), 0);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->Ok) << result->Error;
    const ImageResult loaded = LoadImageFile(file);
    ASSERT_TRUE(loaded.Ok) << loaded.Error;
    EXPECT_EQ(loaded.Value.At(3, 3), RED);
    EXPECT_EQ(loaded.Value.At(20, 3), BLACK);

    // A file that cannot be written is reported as failed, not as written.
    std::optional<CaptureResult> failed;
    // A folder already at the destination makes the write fail. The callback has to run all the
    // same, so the caller learns of it.
    std::filesystem::create_directories(folder / "blocked");
    r->CaptureNextFrameAsync(folder / "blocked", [&](const CaptureResult& res) { failed = res; });
    r->BeginFrame(BLACK);
    r->EndFrame();
    r->FinishCaptures(true);
    ASSERT_TRUE(failed.has_value());
    EXPECT_FALSE(failed->Ok);
}

} // namespace

namespace {

// Many source alphas (an opaque run among them), each colour channel different.
Image BlendSourcePicture() {
    // Column 0 is fully transparent, columns 1 to 9 are opaque and the rest vary. Red reaches 36 *
    // 7 = 252 and green falls to 255 - 15 * 13 = 60, so neither wraps. The odd width of 37 leaves
    // a remainder for code that handles pixels in groups.
    Image image = Image::Filled(37, 16, WHITE);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 37; ++x)
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(255 - y * 13),
                       static_cast<std::uint8_t>((x * 31 + y * 17) % 256),
                       static_cast<std::uint8_t>(x == 0   ? 0
                                                 : x <= 9 ? 255
                                                          : (x * 29 + y * 11) % 256)});
    return image;
}

// Draws one fixed scene with direct blending on or off and returns the frame. Each call makes its
// own renderer, so the two runs to be compared share no state.
Image DrawBlendCase(bool direct, Color clear, Color tint, EPixelFormat format, bool clipped) {
    auto r = Offscreen(48, 24);
    r->SetDirectBlending(direct);
    const Image source = BlendSourcePicture();
    TextureHandle texture;
    if (format == EPixelFormat::A8) {
        // The coverage is the picture's alpha, every fourth byte of the RGBA data.
        std::vector<std::uint8_t> coverage(source.Pixels.size() / 4);
        for (size_t i = 0; i < coverage.size(); ++i)
            coverage[i] = source.Pixels[i * 4 + 3];
        texture = r->CreateTexture(source.Width, source.Height, format, coverage.data());
    } else {
        // For BGRA8 the same bytes are passed unchanged, so red and blue trade places. That does
        // not matter here, because both runs see the same swap.
        texture = r->CreateTexture(source.Width, source.Height, format, source.Pixels.data());
    }
    r->BeginFrame(clear);
    // Cuts the picture, which covers x 3 to 39 and y 2 to 17, on all four sides.
    if (clipped) r->PushClipRect({5, 4, 20, 9});
    r->DrawTexture(texture, {3, 2, 37, 16}, tint);
    // A glyph run: several 1:1 pieces of the picture in one batch, one of them past the edge.
    const TexturedQuad quads[] = {{{0, 0, 8, 8}, {40, 0, 8, 8}, tint},
                                  {{8, 8, 9, 8}, {2, 18, 9, 8}, tint},
                                  {{20, 0, 17, 16}, {-6, 12, 17, 16}, tint}};
    // The last quad starts at x -6 and reaches row 27 of a 24-row frame. Its first six columns and
    // last four rows fall outside, and the source has to be skipped by the same amount.
    r->DrawQuads(texture, quads);
    if (clipped) r->PopClipRect();
    Image frame = r->ReadPixels();
    r->EndFrame();
    return frame;
}

} // namespace

TEST(Renderer, DirectBlendingOfOneToOnePicturesMatchesSdlWithinOnePerChannel) {
    struct Case {
        Color clear, tint;
        EPixelFormat format;
        bool clipped;
    };
    // Translucent and transparent clears are included because there the resulting alpha is itself
    // blended, not just the colours. Tint alpha 3 tests values close to zero, where rounding
    // weighs most.
    const Case cases[] = {
        {BLACK, WHITE, EPixelFormat::RGBA8, false},
        {{40, 90, 200, 255}, {255, 255, 255, 128}, EPixelFormat::RGBA8, false},
        {{40, 90, 200, 255}, {200, 120, 30, 255}, EPixelFormat::RGBA8, true},
        {{250, 10, 100, 77}, {90, 255, 160, 201}, EPixelFormat::RGBA8, false},
        {Color::Transparent(), WHITE, EPixelFormat::RGBA8, false},
        {{0, 0, 0, 0}, {10, 20, 30, 3}, EPixelFormat::RGBA8, false},
        {{50, 50, 50, 255}, WHITE, EPixelFormat::A8, false},
        {WHITE, {30, 60, 250, 255}, EPixelFormat::A8, false},
        {{120, 120, 120, 180}, {255, 0, 0, 150}, EPixelFormat::A8, true},
        {{10, 200, 30, 255}, WHITE, EPixelFormat::BGRA8, false},
    };
    for (const Case& c : cases) {
        // The casts to int matter: an 8-bit channel would be printed as a character.
        SCOPED_TRACE(::testing::Message() << "clear alpha " << int(c.clear.A) << ", tint (" << int(c.tint.R)
                                          << "," << int(c.tint.G) << "," << int(c.tint.B) << ","
                                          << int(c.tint.A) << "), format " << int(c.format));
        const Image direct = DrawBlendCase(true, c.clear, c.tint, c.format, c.clipped);
        const Image sdl = DrawBlendCase(false, c.clear, c.tint, c.format, c.clipped);
        ASSERT_EQ(direct.Width, sdl.Width);
        // Two empty frames would agree perfectly with a worst difference of 0, so pixels that left
        // the clear colour are counted as well.
        int worst = 0, changed = 0;
        for (int y = 0; y < sdl.Height; ++y)
            for (int x = 0; x < sdl.Width; ++x) {
                const Color a = direct.At(x, y), b = sdl.At(x, y), bg = c.clear;
                worst = std::max({worst, std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B),
                                  std::abs(a.A - b.A)});
                if (!(b == bg)) ++changed;
            }
        // One step is allowed because the two paths may round differently.
        EXPECT_LE(worst, 1);
        EXPECT_GT(changed, 50); // the picture was drawn at all
    }
}
