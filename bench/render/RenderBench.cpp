// What a frame costs on the offscreen (software) renderer that headless runs, screenshots and
// visual tests use: a page of glyph quads, a screen of widgets, and a PNG capture.
#include "Orvana/Render/ImageIO.h"
#include "Orvana/Render/Renderer.h"

#include <benchmark/benchmark.h>

// The reference encoder, compiled here only.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <random>

using namespace Orvana::Render;

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

// Glyph-sized quads (8..16 px) laid out in lines, with fractional pen positions as shaping gives.
std::vector<TexturedQuad> GlyphPage(int count) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> size(8, 16), cell(0, 31);
    std::vector<TexturedQuad> quads;
    float x = 10.3f, y = 10;
    for (int i = 0; i < count; ++i) {
        const float w = float(size(random)), h = float(size(random));
        quads.push_back(
            {{float(cell(random) * 16), float(cell(random) * 16), w, h}, {x, y, w, h}, {20, 20, 20, 255}});
        x += w + 0.7f;
        if (x > WIDTH - 30) {
            x = 10.3f;
            y += 22;
        }
    }
    return quads;
}

void BM_GlyphPage(benchmark::State& state) {
    auto r = Renderer::CreateOffscreen(WIDTH, HEIGHT);
    std::vector<std::uint8_t> coverage(512 * 512);
    for (size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = std::uint8_t(i * 37);
    const TextureHandle atlas = r->CreateTexture(512, 512, EPixelFormat::A8, coverage.data());
    const auto quads = GlyphPage(int(state.range(0)));
    const bool clipped = state.range(1) != 0;
    for (auto _ : state) {
        r->BeginFrame({240, 240, 240, 255});
        if (clipped) r->PushClipRect({100.5f, 50.5f, 900, 500}); // a scroll view's viewport
        r->DrawQuads(atlas, quads);
        if (clipped) r->PopClipRect();
        r->EndFrame();
    }
    state.counters["quads/s"] =
        benchmark::Counter(double(quads.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GlyphPage)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond);

void BM_WidgetScreen(benchmark::State& state) {
    auto r = Renderer::CreateOffscreen(WIDTH, HEIGHT);
    Image panel = Image::Filled(32, 32, {255, 255, 255, 255});
    for (int i = 0; i < 32; ++i)
        panel.Set(i, 0, {0, 0, 0, 255});
    const TextureHandle sprite = r->CreateTexture(32, 32, EPixelFormat::RGBA8, panel.Pixels.data());
    Image photo = Image::Filled(640, 360, {90, 120, 200, 255});
    const TextureHandle picture = r->CreateTexture(640, 360, EPixelFormat::RGBA8, photo.Pixels.data());
    for (auto _ : state) {
        r->BeginFrame({30, 30, 30, 255});
        r->DrawTexture(picture, {320, 180, 640, 360});
        for (int i = 0; i < 50; ++i)
            r->DrawNineSlice(sprite, {0, 0, 32, 32}, {8, 8, 8, 8},
                             {float(20 + (i % 10) * 120), float(20 + (i / 10) * 130), 110, 40},
                             {200, 220, 255, 255});
        for (int i = 0; i < 200; ++i)
            r->DrawRect({float(i * 6), float(600 + i % 50), 5, 5}, {255, 128, 0, 200});
        r->EndFrame();
    }
}
BENCHMARK(BM_WidgetScreen)->Unit(benchmark::kMillisecond);

// A frame like a lesson screen: panels, text-like runs of dots, a gradient picture.
Image CaptureFrame(Renderer& r) {
    Image frame;
    r.CaptureNextFrame([&](Image image) { frame = std::move(image); });
    r.BeginFrame({240, 240, 240, 255});
    r.DrawRect({100, 100, 500, 300}, {10, 120, 200, 255});
    for (int i = 0; i < 4000; ++i)
        r.DrawRect({float(40 + (i * 7) % 1200), float(450 + (i / 170) * 11), 4, 7}, {30, 30, 30, 255});
    for (int x = 0; x < 256; ++x)
        r.DrawRect({float(700 + x * 2), 100, 2, 300}, {std::uint8_t(x), 80, std::uint8_t(255 - x), 255});
    r.EndFrame();
    return frame;
}

// Encoding a 1280x720 capture: libpng at its fast settings (what captures use) against stb's
// encoder (what they used before), in the same run.
void BM_CapturePng(benchmark::State& state) {
    auto r = Renderer::CreateOffscreen(WIDTH, HEIGHT);
    const Image frame = CaptureFrame(*r);
    size_t bytes = 0;
    for (auto _ : state)
        bytes = EncodePng(frame).size();
    state.counters["png bytes"] = double(bytes);
}
BENCHMARK(BM_CapturePng)->Unit(benchmark::kMillisecond);

void BM_CapturePng_StbReference(benchmark::State& state) {
    auto r = Renderer::CreateOffscreen(WIDTH, HEIGHT);
    const Image frame = CaptureFrame(*r);
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> out;
        stbi_write_png_to_func(
            [](void* context, void* data, int size) {
                auto* o = static_cast<std::vector<std::uint8_t>*>(context);
                o->insert(o->end(), static_cast<std::uint8_t*>(data),
                          static_cast<std::uint8_t*>(data) + size);
            },
            &out, frame.Width, frame.Height, 4, frame.Pixels.data(), frame.Width * 4);
        bytes = out.size();
    }
    state.counters["png bytes"] = double(bytes);
}
BENCHMARK(BM_CapturePng_StbReference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
