// The UI kit's frame costs with the widget gallery at 1920x1080 offscreen: a frame where nothing
// changes (skipped, forced to redraw, and drawn with skipping off), a frame where one label's text
// changes, and 2,000 words of mixed rich text laid out through the label component.
#include "Gallery.h"

#include "Orvana/Core/Resources.h"
#include "Orvana/Core/Runtime.h"
#include "Orvana/Render/Renderer.h"
#include "Orvana/Text/TextLayoutEngine.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "Orvana/UI/Layout.h"
#include "Orvana/UI/UITypes.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace Orvana;

namespace {

struct Fixture {
    std::unique_ptr<Render::Renderer> renderer;
    OrvanaUITest::Gallery gallery;

    explicit Fixture(bool draw) {
        Runtime::Reset();
        UI::RegisterUITypes();
        Resources::SetContentRoot(ORVANA_CONTENT_DIR);
        UI::CanvasRenderer::ReleaseTextures();
        UI::Canvas::SetScreenSize(1920, 1080);
        if (draw) {
            renderer = Render::Renderer::CreateOffscreen(1920, 1080);
            UI::CanvasRenderer::Attach(renderer.get(), {255, 255, 255, 255});
        }
        gallery = OrvanaUITest::BuildGallery();
        Runtime::Get().StepFrame(1.0f / 60);
        Runtime::Get().StepFrame(1.0f / 60);
    }
    ~Fixture() {
        UI::CanvasRenderer::Attach(nullptr);
        Runtime::Reset();
        UI::CanvasRenderer::ReleaseTextures();
    }
};

// A whole frame where nothing changes: runtime step, layout phase (nothing marked), the canvases'
// calls noted and found to repeat the last drawn frame's, so nothing is drawn or presented.
void BM_SteadyFrame_Skipped(benchmark::State& state) {
    Fixture f(true);
    long drawn = f.renderer->FramesDrawn();
    for (auto _ : state)
        Runtime::Get().StepFrame(1.0f / 60);
    state.counters["drawn/frame"] =
        static_cast<double>(f.renderer->FramesDrawn() - drawn) / static_cast<double>(state.iterations());
    state.counters["graphics"] = UI::CanvasRenderer::LastFrame().Graphics;
}
BENCHMARK(BM_SteadyFrame_Skipped)->Unit(benchmark::kMicrosecond);

// The same frame forced to be drawn (what an exposed window or a capture costs): the check, then
// every widget drawn with the software renderer, including clearing 1920x1080 pixels.
void BM_SteadyFrame_ForcedRedraw(benchmark::State& state) {
    Fixture f(true);
    long drawn = f.renderer->FramesDrawn();
    for (auto _ : state) {
        UI::CanvasRenderer::RedrawNextFrame();
        Runtime::Get().StepFrame(1.0f / 60);
    }
    state.counters["drawn/frame"] =
        static_cast<double>(f.renderer->FramesDrawn() - drawn) / static_cast<double>(state.iterations());
    state.counters["graphics"] = UI::CanvasRenderer::LastFrame().Graphics;
    state.counters["uploads"] = UI::CanvasRenderer::LastFrame().TextureUploads;
    state.counters["layouts"] = UI::CanvasRenderer::LastFrame().TextLayouts;
}
BENCHMARK(BM_SteadyFrame_ForcedRedraw)->Unit(benchmark::kMillisecond);

// The earlier steady-frame measurement: skipping switched off, every frame drawn without a check.
void BM_SteadyFrame_AlwaysRedrawn(benchmark::State& state) {
    Fixture f(true);
    UI::CanvasRenderer::SetSkipUnchangedFrames(false);
    for (auto _ : state)
        Runtime::Get().StepFrame(1.0f / 60);
    UI::CanvasRenderer::SetSkipUnchangedFrames(true);
    state.counters["graphics"] = UI::CanvasRenderer::LastFrame().Graphics;
    state.counters["uploads"] = UI::CanvasRenderer::LastFrame().TextureUploads;
    state.counters["layouts"] = UI::CanvasRenderer::LastFrame().TextLayouts;
}
BENCHMARK(BM_SteadyFrame_AlwaysRedrawn)->Unit(benchmark::kMillisecond);

// The kit's own share of a frame: the frame without any pixels drawn.
void BM_SteadyFrameWithoutDrawing(benchmark::State& state) {
    Fixture f(false);
    long rebuilds = UI::LayoutRebuilder::RebuildCount();
    for (auto _ : state)
        Runtime::Get().StepFrame(1.0f / 60);
    state.counters["rebuilds"] = static_cast<double>(UI::LayoutRebuilder::RebuildCount() - rebuilds);
}
BENCHMARK(BM_SteadyFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

// Walking the canvases and issuing draw calls, without clearing or presenting the frame.
void BM_DrawCanvasesOnly(benchmark::State& state) {
    Fixture f(true);
    UI::CanvasRenderer::Attach(nullptr);
    for (auto _ : state)
        UI::CanvasRenderer::DrawCanvases(*f.renderer);
}
BENCHMARK(BM_DrawCanvasesOnly)->Unit(benchmark::kMillisecond);

// One label changes every frame; only it is measured and laid out anew, and the frame is drawn.
void BM_ChangeOneLabel(benchmark::State& state) {
    Fixture f(true);
    auto& engine = UI::Text::Engine();
    long rebuilds = UI::LayoutRebuilder::RebuildCount();
    uint64_t shapes = engine.Stats().ShapeCalls;
    int layouts = 0, n = 0;
    for (auto _ : state) {
        f.gallery.Status->SetText("Clicks: " + std::to_string(++n));
        Runtime::Get().StepFrame(1.0f / 60);
        layouts += UI::CanvasRenderer::LastFrame().TextLayouts;
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["layouts/frame"] = layouts / frames;
    state.counters["rebuilds/frame"] =
        static_cast<double>(UI::LayoutRebuilder::RebuildCount() - rebuilds) / frames;
    state.counters["shapes/frame"] = static_cast<double>(engine.Stats().ShapeCalls - shapes) / frames;
}
BENCHMARK(BM_ChangeOneLabel)->Unit(benchmark::kMillisecond);

std::string MixedText(int words) {
    static const char* const WORDS[] = {"momentum", "energy", "force",   "the",       "of",    "a",
                                        "velocity", "mass",   "is",      "conserved", "when",  "no",
                                        "external", "acts",   "on",      "system",    "light", "wave",
                                        "field",    "charge", "current", "9.81",      "kg",    "m/s"};
    static const char* const SYLLABLES[] = {"ka", "ron", "ti", "mel", "sor", "qua", "ne", "ly", "fa", "gen"};
    std::mt19937 random(11);
    std::string text;
    for (int w = 0; w < words; ++w) {
        std::string word;
        if (random() % 2) {
            word = WORDS[random() % std::size(WORDS)];
        } else {
            for (unsigned k = 0, count = 2 + random() % 3; k < count; ++k)
                word += SYLLABLES[random() % std::size(SYLLABLES)];
        }
        switch (random() % 30) {
        case 0:
            text += "<b>" + word + "</b>";
            break;
        case 1:
            text += "<i>" + word + "</i>";
            break;
        case 2:
            text += "<color=#C03020>" + word + "</color>";
            break;
        case 3:
            text += "<size=130%>" + word + "</size>";
            break;
        case 4:
            text += "<s>" + word + "</s>";
            break;
        case 5:
            text += "\xD7\x94\xD7\xAA\xD7\xA0\xD7\xA2";
            break; // Hebrew
        default:
            text += word;
        }
        text += (w % 90 == 89) ? "\n" : " ";
    }
    return text;
}

// 2,000 words in a label of a column with a content-size fitter: measuring for the layout pass,
// then the layout the label draws. Cold: the shape cache is emptied first.
void RichText(benchmark::State& state, bool cold) {
    Fixture f(false);
    SceneObject* column = SceneObject::Create("Column", f.gallery.Root);
    column->GetTransform().SetSizeDelta({1200, 10});
    column->AddComponent<UI::VerticalLayoutGroup>()->ChildForceExpandHeight = false;
    column->AddComponent<UI::ContentSizeFitter>()->VerticalFit =
        UI::ContentSizeFitter::EFitMode::PreferredSize;
    auto* label = SceneObject::Create("Label", column)->AddComponent<UI::Text>();
    label->SetFontSize(18);
    const std::string texts[2] = {MixedText(2000), MixedText(2000) + " end"};
    int i = 0;
    auto& engine = UI::Text::Engine();
    uint64_t shapes = engine.Stats().ShapeCalls;
    for (auto _ : state) {
        if (cold) engine.ClearShapeCache();
        label->SetText(texts[i++ % 2]);
        UI::Canvas::ForceUpdateCanvases();
        benchmark::DoNotOptimize(label->Layout());
    }
    state.counters["height"] = column->GetTransform().Size().y;
    state.counters["shapes/iter"] =
        static_cast<double>(engine.Stats().ShapeCalls - shapes) / static_cast<double>(state.iterations());
}
void BM_RichText2000WordsCold(benchmark::State& state) {
    RichText(state, true);
}
void BM_RichText2000WordsWarm(benchmark::State& state) {
    RichText(state, false);
}
BENCHMARK(BM_RichText2000WordsCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichText2000WordsWarm)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
