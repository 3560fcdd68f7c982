// The reading screen's costs at 1920x1080 offscreen: a page turn (the twelve views of a page
// ended and taken again from their pools, laid out and drawn) and an idle frame of a shown page.
// Counters: heap allocations per turn (all of them, not only the pools'), and how many view
// objects the pools made during the timed turns (0 when every view is reused).
#include "App/ReadingRun.h"
#include "AppTypes.h"
#include "Data/Content/DownloadFileContent.h"
#include "Data/Content/EquationContent.h"
#include "Data/Content/QuizContent.h"
#include "Data/Content/TextContent.h"
#include "Data/Content/TitleContent.h"
#include "Data/Page/DefaultPageData.h"
#include "FactorySystem/MarshallFactory.h"
#include "UI/Content/ContentComponentFactory.h"
#include "UI/Content/ContentWindowView.h"

#include <Orvana/Core/Resources.h>
#include <Orvana/Core/Runtime.h>
#include <Orvana/Core/Scene.h>
#include <Orvana/Core/SceneManager.h>
#include <Orvana/Core/TypeRegistry.h>
#include <Orvana/Localization/LocalizationManager.h>
#include <Orvana/Platform/Preferences.h>
#include <Orvana/Render/Renderer.h>
#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/CanvasRenderer.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/UITypes.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

// Counting every allocation: GCC takes the malloc/free pair of a replaced operator new for a
// mismatch once both are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace Orvana;

struct Reading {
    std::unique_ptr<Render::Renderer> renderer;
    UI::Content::ContentWindowView* window = nullptr;
    Data::Page::DefaultPageData page;
    HeadlessHost host{1.0f / 60};
    bool ok = false;

    Reading() {
        Runtime::Reset();
        RegisterCoreTypes();
        UI::RegisterUITypes();
        App::RegisterAppTypes();
        Resources::SetContentRoot(ORVANA_CONTENT_DIR);
        UI::Text::SetFontFolder(std::string(ORVANA_CONTENT_DIR) + "/Fonts");
        auto prefs = std::filesystem::temp_directory_path() / "orvana-lesson-bench-prefs.json";
        Platform::Preferences::SetShared(std::make_unique<Platform::Preferences>(prefs));
        auto& l10n = Localization::LocalizationManager::Shared();
        l10n.Clear();
        l10n.LoadFolder(std::filesystem::path(ORVANA_CONTENT_DIR) / "Localization");
        l10n.AddTable(
            "Key,en\n"
            "B/Title,Motion and its measures\n"
            "B/Text,\"Speed tells how far a body goes in each second. Velocity adds the direction. "
            "Both are measured in metres per second; a car on a motorway covers about thirty metres "
            "every second.\"\n"
            "B/Formula,v = \\frac{s}{t}\n"
            "B/Quiz,\"# Which unit is a unit of speed?\n+ m/s\n- kg\n- N\n# Is velocity a vector?\n+ yes\n- "
            "no\"\n"
            "B/File,Worksheet (PDF)\n",
            "bench");
        l10n.SetCurrentLanguage("en");
        std::string error;
        renderer = Render::Renderer::CreateOffscreen(1920, 1080, &error);
        if (!renderer) return;
        UI::CanvasRenderer::Attach(renderer.get(), {0, 0, 0, 255});
        UI::Canvas::SetScreenSize(1920, 1080);
        if (!SceneManager::LoadScene("Reading")) return;
        if (App::OpenReading({1, 1}, error) != 0) return;
        Scene* scene = SceneManager::GetActiveScene();
        for (auto& root : scene->Roots())
            if (auto* w = root->GetComponentInChildren<UI::Content::ContentWindowView>(true)) window = w;
        if (!window) return;
        // Twelve items of the kinds a lesson page mixes.
        auto add = [&](Data::Content::ContentComponent* item) { page.Layout.emplace_back(item); };
        auto* title = new Data::Content::TitleContent();
        title->Content = "B/Title";
        title->HasTooltip = true;
        title->TooltipContent = "B/Text";
        add(title);
        for (int i = 0; i < 4; ++i) {
            auto* text = new Data::Content::TextContent();
            text->Content = "B/Text";
            add(text);
            auto* formula = new Data::Content::EquationContent();
            formula->Content = "B/Formula";
            add(formula);
        }
        auto* quiz = new Data::Content::QuizContent();
        quiz->Content = "B/Quiz";
        add(quiz);
        auto* file = new Data::Content::DownloadFileContent();
        file->Text = "B/File";
        file->Url = "B/File";
        add(file);
        auto* more = new Data::Content::TextContent();
        more->Content = "B/Text";
        add(more);
        window->ShowPage(&page);
        host.Step(5);
        ok = true;
    }
    ~Reading() {
        UI::CanvasRenderer::Attach(nullptr);
        Runtime::Reset();
        UI::CanvasRenderer::ReleaseTextures();
    }

    long PoolObjects() const {
        long n = 0;
        if (auto* f = UI::Content::ContentComponentFactory::Instance())
            for (auto& [key, list] : f->Pools())
                n += static_cast<long>(list.size());
        return n;
    }

    void Turn(bool draw) {
        window->ShowPage(&page);
        UI::Canvas::ForceUpdateCanvases();
        if (draw) UI::CanvasRenderer::RedrawNextFrame();
        host.Step();
    }
};

void BM_PageTurn(benchmark::State& state) {
    Reading r;
    if (!r.ok) {
        state.SkipWithError("the reading screen could not be set up");
        return;
    }
    const bool draw = state.range(0) != 0;
    for (int i = 0; i < 20; ++i)
        r.Turn(draw); // warm-up: every pool holds what the page needs, glyphs are in the atlas
    long pools = r.PoolObjects();
    long before = g_allocations.load();
    for (auto _ : state)
        r.Turn(draw);
    state.counters["allocs_per_turn"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / state.iterations());
    state.counters["views_made"] = static_cast<double>(r.PoolObjects() - pools);
    state.counters["views"] = static_cast<double>(r.window->ActiveViews().size());
}
// Argument 1: the turned page is drawn in full (software renderer, 1920x1080); 0: the frame's
// calls are probed and, as the page looks the same, not drawn.
BENCHMARK(BM_PageTurn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_IdleReadingFrame(benchmark::State& state) {
    Reading r;
    if (!r.ok) {
        state.SkipWithError("the reading screen could not be set up");
        return;
    }
    r.host.Step(30);
    long drawn = 0;
    for (auto _ : state) {
        r.host.Step();
        drawn += UI::CanvasRenderer::LastFrame().Drawn ? 1 : 0;
    }
    state.counters["frames_drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_IdleReadingFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
