// The UI kit's frame costs at 1920x1080 offscreen (the software renderer): with the widget gallery,
// a frame where nothing changes (skipped, forced to redraw, and drawn with skipping off) and one
// where one label's text changes; with a grid of N image+label cells, an idle frame, one changed
// label against a forced full redraw, and the scene's load; scrolling a 2,000-word page; and
// 2,000 words of mixed rich text laid out through the label component.
#include "Gallery.h"

#include "Orvana/Core/Resources.h"
#include "Orvana/Core/Runtime.h"
#include "Orvana/Render/Renderer.h"
#include "Orvana/Text/TextLayoutEngine.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "Orvana/UI/Layout.h"
#include "Orvana/UI/ScrollRect.h"
#include "Orvana/UI/UITypes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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

// A whole frame where nothing changes: runtime step, layout phase (nothing marked), nothing dirty,
// so the canvases are not walked and nothing is drawn or presented.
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

// The same frame forced to be drawn (what an exposed window or a capture costs): every widget
// drawn with the software renderer, including clearing 1920x1080 pixels.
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

// A frame of the gallery with no renderer attached: the runtime step and layout phase only (the
// render phase has nothing to draw into; BM_SteadyFrame_Skipped is the frame with one).
void BM_SteadyFrame_NoRendererAttached(benchmark::State& state) {
    Fixture f(false);
    long rebuilds = UI::LayoutRebuilder::RebuildCount();
    for (auto _ : state)
        Runtime::Get().StepFrame(1.0f / 60);
    state.counters["rebuilds"] = static_cast<double>(UI::LayoutRebuilder::RebuildCount() - rebuilds);
}
BENCHMARK(BM_SteadyFrame_NoRendererAttached)->Unit(benchmark::kMicrosecond);

// Walking the canvases and issuing draw calls, without clearing or presenting the frame.
void BM_DrawCanvasesOnly(benchmark::State& state) {
    Fixture f(true);
    UI::CanvasRenderer::Attach(nullptr);
    for (auto _ : state)
        UI::CanvasRenderer::DrawCanvases(*f.renderer);
}
BENCHMARK(BM_DrawCanvasesOnly)->Unit(benchmark::kMillisecond);

// One label changes every frame; only it is measured and laid out anew, and only its rectangle
// is drawn again.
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
    state.counters["partial"] = UI::CanvasRenderer::LastFrame().Partial;
}
BENCHMARK(BM_ChangeOneLabel)->Unit(benchmark::kMillisecond);

// ---- Cells: N image+label cells in a grid filling the screen ----------------------------------

struct Cells {
    std::unique_ptr<Render::Renderer> renderer;
    std::vector<UI::Text*> labels;
    SceneObject* root = nullptr;

    Cells() {
        Runtime::Reset();
        UI::RegisterUITypes();
        Resources::SetContentRoot(ORVANA_CONTENT_DIR);
        UI::CanvasRenderer::ReleaseTextures();
        UI::Canvas::SetScreenSize(1920, 1080);
        renderer = Render::Renderer::CreateOffscreen(1920, 1080);
        UI::CanvasRenderer::Attach(renderer.get(), {255, 255, 255, 255});
    }
    // Builds the cells and runs the first frame (layout and the first full draw).
    void Build(int count) {
        root = SceneObject::Create("Canvas");
        root->AddComponent<UI::Canvas>();
        const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * 16.0 / 9.0))));
        const int rows = (count + columns - 1) / columns;
        const float w = 1920.0f / static_cast<float>(columns), h = 1080.0f / static_cast<float>(rows);
        labels.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            SceneObject* cell = SceneObject::Create("Cell", root);
            Transform& t = cell->GetTransform();
            t.SetAnchors({0, 1}, {0, 1});
            t.SetPivot({0, 1});
            t.SetSizeDelta({w - 1, h - 1});
            t.SetAnchoredPosition(
                {static_cast<float>(i % columns) * w, -static_cast<float>(i / columns) * h});
            cell->AddComponent<UI::Image>()->SetColor(
                {0.85f, 0.9f, 1.0f - 0.1f * static_cast<float>(i % 3), 1});
            SceneObject* text = SceneObject::Create("Label", cell);
            text->GetTransform().StretchToParent();
            auto* label = text->AddComponent<UI::Text>();
            label->SetFontSize(std::clamp(h * 0.5f, 6.0f, 14.0f));
            label->SetColor(Color::Black());
            label->SetText(std::to_string(i));
            labels.push_back(label);
        }
        Runtime::Get().StepFrame(1.0f / 60);
    }
    ~Cells() {
        UI::CanvasRenderer::Attach(nullptr);
        Runtime::Reset();
        UI::CanvasRenderer::ReleaseTextures();
    }
};

// An idle frame: nothing changes. Its cost should not depend on the number of cells.
void BM_IdleFrame_Cells(benchmark::State& state) {
    Cells c;
    c.Build(static_cast<int>(state.range(0)));
    Runtime::Get().StepFrame(1.0f / 60);
    long drawn = c.renderer->FramesDrawn();
    for (auto _ : state)
        Runtime::Get().StepFrame(1.0f / 60);
    state.counters["drawn/frame"] =
        static_cast<double>(c.renderer->FramesDrawn() - drawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleFrame_Cells)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One cell's label changes every frame, among 1,000 cells.
void BM_OneLabelChanged_1000Cells(benchmark::State& state) {
    Cells c;
    c.Build(1000);
    UI::Text* label = c.labels[c.labels.size() / 2];
    int n = 0;
    for (auto _ : state) {
        label->SetText(std::to_string(++n % 1000));
        Runtime::Get().StepFrame(1.0f / 60);
    }
    state.counters["graphics"] = UI::CanvasRenderer::LastFrame().Graphics;
    state.counters["partial"] = UI::CanvasRenderer::LastFrame().Partial;
}
BENCHMARK(BM_OneLabelChanged_1000Cells)->Unit(benchmark::kMicrosecond);

// The reference for the one above: the same frame forced to draw everything.
void BM_ForcedFullRedraw_1000Cells(benchmark::State& state) {
    Cells c;
    c.Build(1000);
    for (auto _ : state) {
        UI::CanvasRenderer::RedrawNextFrame();
        Runtime::Get().StepFrame(1.0f / 60);
    }
    state.counters["graphics"] = UI::CanvasRenderer::LastFrame().Graphics;
}
BENCHMARK(BM_ForcedFullRedraw_1000Cells)->Unit(benchmark::kMicrosecond);

// Loading a scene of N cells: the objects made and the first frame laid out and drawn.
void BM_SceneLoad_Cells(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<Cells>();
        state.ResumeTiming();
        c->Build(static_cast<int>(state.range(0)));
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneLoad_Cells)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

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
// Scrolling a lesson page of 2,000 words (40 paragraphs of rich text) in a full-screen scroll
// view: each frame moves the content; paragraphs outside the viewport cost a rectangle test.
// direct:0 draws every quad through SDL's software path instead of the renderer's own blending.
void BM_ScrollFrame_2000WordPage(benchmark::State& state) {
    Cells c;
    c.renderer->SetDirectBlending(state.range(0) != 0);
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<UI::Canvas>();
    SceneObject* view = SceneObject::Create("Scroll View", root);
    view->GetTransform().StretchToParent();
    auto* scroll = view->AddComponent<UI::ScrollRect>();
    scroll->Horizontal = false;
    scroll->Inertia = false;
    view->AddComponent<UI::Image>()->SetColor({0.98f, 0.98f, 0.98f, 1});
    view->AddComponent<UI::RectMask2D>();
    SceneObject* content = SceneObject::Create("Content", view);
    Transform& ct = content->GetTransform();
    ct.SetAnchors({0, 1}, {1, 1});
    ct.SetPivot({0.5f, 1});
    ct.SetSizeDelta({0, 0});
    auto* column = content->AddComponent<UI::VerticalLayoutGroup>();
    column->Padding = {200, 200, 40, 40};
    column->Spacing = 18;
    column->ChildForceExpandHeight = false;
    content->AddComponent<UI::ContentSizeFitter>()->VerticalFit =
        UI::ContentSizeFitter::EFitMode::PreferredSize;
    scroll->Content = content;
    scroll->Viewport = view;
    const std::string words = MixedText(2000);
    size_t at = 0;
    for (int p = 0; p < 40; ++p) {
        size_t end = at;
        for (int w = 0; w < 50 && end != std::string::npos; ++w)
            end = words.find(' ', end + 1);
        std::string paragraph = words.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? words.size() : end + 1;
        auto* label = SceneObject::Create("Paragraph", content)->AddComponent<UI::Text>();
        label->SetFontSize(20);
        label->SetColor(Color::Black());
        label->SetText(paragraph);
    }
    for (int i = 0; i < 3; ++i)
        Runtime::Get().StepFrame(1.0f / 60);
    float position = 1;
    int step = 0;
    for (auto _ : state) {
        position = 1.0f - static_cast<float>(step++ % 200) / 200.0f;
        scroll->SetVerticalNormalizedPosition(position);
        Runtime::Get().StepFrame(1.0f / 60);
    }
    state.counters["content_height"] = ct.Size().y;
    state.counters["graphics"] = UI::CanvasRenderer::LastFrame().Graphics;
}
BENCHMARK(BM_ScrollFrame_2000WordPage)->ArgName("direct")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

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
