// libFuzzer target for the formula parser and layout: any input must parse or give an error with
// a column inside the input, and lay out (as a formula or as error text) into finite boxes.
// ORVANA_FUZZ_REPORT_SLOWEST=1 prints the slowest input's time at exit.
#include "Builder.h"
#include "MathAst.h"
#include "MathFont.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace Orvana::Math;

namespace {

MathFont* Font() {
    static MathFont* font = [] {
        auto* f = new MathFont();
        std::string error;
        if (!f->Load(ORVANA_MATH_FONT, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        return f;
    }();
    return font;
}

double g_slowest = 0;
size_t g_slowestSize = 0;

void ReportSlowest() {
    std::fprintf(stderr, "slowest input: %.3f ms (%zu bytes)\n", g_slowest, g_slowestSize);
}

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::getenv("ORVANA_FUZZ_REPORT_SLOWEST")) std::atexit(ReportSlowest);
    Font(); // loaded here so that no input's time includes it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    static Ast ast;
    static Builder builder(*Font());
    ParseFormula(source, ast);
    Box box;
    if (ast.Error) {
        Check(ast.Error->Column >= 1 && size_t(ast.Error->Column) <= size + 1,
              "error column inside the input");
        Check(!ast.Error->Message.empty(), "error has a message");
        std::vector<char32_t> text(source.begin(), source.end());
        box = builder.BuildText(text, 20);
    } else {
        box = builder.Build(ast, size % 2 ? 20.0f : 33.0f, size % 3 != 0);
    }
    Check(std::isfinite(box.Width) && std::isfinite(box.Height) && std::isfinite(box.Depth), "finite box");
    for (const GlyphItem& g : builder.Glyphs)
        Check(std::isfinite(g.X) && std::isfinite(g.Y) && g.Size > 0, "finite glyph position");
    for (const RuleItem& r : builder.Rules)
        Check(std::isfinite(r.X) && std::isfinite(r.Y) && r.Width >= 0 && r.Height >= 0, "finite rule");
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (ms > g_slowest) {
        g_slowest = ms;
        g_slowestSize = size;
    }
    return 0;
}
