// The UI framework's per-frame costs: a frame of the gallery drawn offscreen, the five-frame
// colour repaint over many widgets, and the input-condition lines of a form.
#include "AppTypes.h"
#include "UI/Validation/LengthValidator.h"
#include "UI/Validation/ValidateCondition.h"
#include "Utils/ColorPresetSet.h"
#include "Utils/GoodBadColors.h"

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

#include <filesystem>
#include <memory>

namespace {

// Each benchmark calls this first, so none inherits types, scenes or settings from the one before.
// The runtime is reset before the types are registered, and core types go in ahead of the UI and
// app types.
void Setup() {
    Orvana::Runtime::Reset();
    Orvana::RegisterCoreTypes();
    Orvana::UI::RegisterUITypes();
    Orvana::App::RegisterAppTypes();
    Orvana::Resources::SetContentRoot(ORVANA_CONTENT_DIR);
    Orvana::UI::Text::SetFontFolder(std::string(ORVANA_CONTENT_DIR) + "/Fonts");
    auto prefs = std::filesystem::temp_directory_path() / "orvana-ui-bench-prefs.json";
    Orvana::Platform::Preferences::SetShared(std::make_unique<Orvana::Platform::Preferences>(prefs));
    // Starts with no module colour set. A benchmark that needs one installs its own source after
    // Setup, since calling Setup later would put this null source back.
    Utils::SetModuleColorSetSource([]() -> Utils::ColorSet* { return nullptr; });
}

// The gallery scene at 1280x720 offscreen. Redrawn: every frame forced to draw the whole picture
// (what a capture or an exposed window costs). Unchanged: nothing changes, so nothing is walked or
// drawn (drawn/frame says so).
void GalleryFrame(benchmark::State& state, bool redraw) {
    Setup();
    auto& l10n = Orvana::Localization::LocalizationManager::Shared();
    l10n.Clear();
    l10n.LoadFolder(std::filesystem::path(ORVANA_CONTENT_DIR) / "Localization");
    std::string error;
    // Nothing has been attached yet when creation fails, so the early return has no renderer to
    // detach.
    auto renderer = Orvana::Render::Renderer::CreateOffscreen(1280, 720, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    Orvana::UI::CanvasRenderer::Attach(renderer.get(), {0, 0, 0, 255});
    Orvana::UI::Canvas::SetScreenSize(1280, 720);
    Orvana::SceneManager::LoadScene("Gallery");
    Orvana::HeadlessHost host(1.0f / 60);
    // Ten untimed frames let the scene start up. The drawn count is read after them, so they do
    // not enter drawn/frame.
    host.Step(10);
    long drawn = renderer->FramesDrawn();
    for (auto _ : state) {
        // The request is repeated before each step because it covers one frame.
        if (redraw) Orvana::UI::CanvasRenderer::RedrawNextFrame();
        host.Step();
    }
    // Frames drawn during the timed loop divided by its iterations: 500 steps that drew 500 frames
    // give 1, and 500 steps that drew none give 0.
    state.counters["drawn/frame"] =
        static_cast<double>(renderer->FramesDrawn() - drawn) / static_cast<double>(state.iterations());
    // The attachment is a raw pointer to the local renderer, so it is cleared before the renderer
    // is destroyed on return. The textures are released while the renderer still exists.
    Orvana::UI::CanvasRenderer::Attach(nullptr);
    Orvana::Runtime::Reset();
    Orvana::UI::CanvasRenderer::ReleaseTextures();
}
void BM_GalleryFrameOffscreen_Redrawn(benchmark::State& state) {
    GalleryFrame(state, true);
}
void BM_GalleryFrameOffscreen_Unchanged(benchmark::State& state) {
    GalleryFrame(state, false);
}
BENCHMARK(BM_GalleryFrameOffscreen_Redrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryFrameOffscreen_Unchanged)->Unit(benchmark::kMicrosecond);

// Builds one image with a preset per widget and times Adjust called directly, without stepping
// frames.
void BM_ColorPresetRepaint(benchmark::State& state) {
    Setup();
    Orvana::Scene* scene = Orvana::SceneManager::CreateScene("Bench");
    Orvana::SceneObject* canvas = scene->CreateRoot("Canvas");
    canvas->AddComponent<Orvana::UI::Canvas>();
    std::vector<Utils::ColorPresetSet*> presets;
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = Orvana::SceneObject::Create("W", canvas);
        auto* image = o->AddComponent<Orvana::UI::Image>();
        auto* p = o->AddComponent<Utils::ColorPresetSet>();
        p->ColorPreset = Utils::ColorPresetSet::EColorPreset::Image;
        p->_graphic = Orvana::Ref<Orvana::UI::Graphic>(image);
        presets.push_back(p);
    }
    Utils::ColorSet set;
    // Comes after Setup, which would otherwise replace this source with the null one.
    Utils::SetModuleColorSetSource([&] { return &set; });
    for (auto _ : state)
        for (auto* p : presets)
            p->Adjust();
    // One item is one Adjust call: with the argument 1000, 20 iterations count as 20,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Orvana::Runtime::Reset();
}
BENCHMARK(BM_ColorPresetRepaint)->Arg(1000);

// The text has 14 characters against a Length of 8. The result goes through DoNotOptimize so that
// the compiler cannot drop the call being timed.
void BM_ConditionLine(benchmark::State& state) {
    Setup();
    struct Fixed final : Orvana::UI::Validation::ITextProvider {
        std::string GetText() const override { return "relativity1905"; }
    } text;
    Orvana::UI::Validation::ValidateCondition condition;
    auto length = std::make_unique<Orvana::UI::Validation::LengthValidator>();
    length->Length = 8;
    length->_condition = "Gallery/Min8";
    // The move hands the validator to the condition and leaves the local pointer null, so its
    // fields are set beforehand.
    condition.ValidatorRecord = std::move(length);
    for (auto _ : state)
        benchmark::DoNotOptimize(condition.Validate(text));
    Orvana::Runtime::Reset();
}
BENCHMARK(BM_ConditionLine);

} // namespace

BENCHMARK_MAIN();
