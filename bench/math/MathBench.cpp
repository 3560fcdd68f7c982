// The formula table laid out, laid out and painted, and checked, per formula.
#include "Orvana/Core/Log.h"
#include "Orvana/Math/MathTypesetter.h"
#include "Orvana/Math/ParseError.h"
#include "Orvana/Render/Renderer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Orvana;

namespace {

// Times three operations over one shared list of formulas: layout alone, layout followed by
// painting into an offscreen renderer, and checking. The list comes from the file named by
// ORVANA_FORMULAS, one formula per non-empty line, and is read once, on first use. The two layout
// benchmarks also share one typesetter, created on first use.
const std::vector<std::string>& Formulas() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        std::ifstream in(ORVANA_FORMULAS);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(line);
        return out;
    }();
    return lines;
}

Math::MathTypesetter& Typesetter() {
    static Math::MathTypesetter* math = [] {
        // Kept in a static pointer and not deleted, so no destructor runs for it at exit.
        auto* m = new Math::MathTypesetter();
        m->LoadDefaultFont(std::filesystem::path(ORVANA_CONTENT_DIR) / "Fonts");
        return m;
    }();
    return *math;
}

void BM_Layout(benchmark::State& state) {
    Math::FormulaLayout f;
    for (auto _ : state)
        for (const std::string& s : Formulas()) {
            Typesetter().Layout(s, {}, f);
            benchmark::DoNotOptimize(f.Width);
        }
    // One iteration covers the whole list, so the rate is in formulas: 10 iterations over 200
    // lines count as 2000 items.
    state.SetItemsProcessed(int64_t(state.iterations() * Formulas().size()));
}
BENCHMARK(BM_Layout);

void BM_LayoutAndPaintSoftware(benchmark::State& state) {
    auto renderer = Render::Renderer::CreateOffscreen(1280, 240);
    Math::FormulaLayout f;
    for (auto _ : state) {
        renderer->BeginFrame(Render::Color::White());
        for (const std::string& s : Formulas()) {
            Typesetter().Layout(s, {}, f);
            Typesetter().Paint(f, *renderer, 10, 160);
        }
        renderer->EndFrame();
    }
    // The typesetter outlives this function's renderer, so its textures are released while that
    // renderer still exists.
    Typesetter().ReleaseTextures();
    state.SetItemsProcessed(int64_t(state.iterations() * Formulas().size()));
}
BENCHMARK(BM_LayoutAndPaintSoftware);

void BM_Check(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& s : Formulas())
            benchmark::DoNotOptimize(Math::CheckFormula(s));
    state.SetItemsProcessed(int64_t(state.iterations() * Formulas().size()));
}
BENCHMARK(BM_Check);

} // namespace

BENCHMARK_MAIN();
