// Shaping and laying out 2,000 words of mixed rich text (styles, sizes, a sprite, Arabic and
// Hebrew), with a fresh engine and with warm caches.

#include "Orvana/Text/TextLayoutEngine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace Orvana::Text;

// Times the stages of text layout on one generated 2,000-word rich text: loading fonts, parsing
// markup, full layout and measuring. The layout benchmarks differ in what is already cached when
// the timed part begins, from a new engine to a repeated identical call, so comparing them shows
// what each cache saves. They share the same text and style, and except for the resize case the
// same width of 600.
const std::filesystem::path FONTS = std::filesystem::path(ORVANA_CONTENT_DIR) / "Fonts";

// Builds the text from a fixed seed, so each run of the same build lays out the same words and
// results can be compared.
std::string MakeText(int words) {
    static const char* const VOCABULARY[] = {
        "momentum",  "energy", "force",  "the",      "of",   "a",    "velocity", "mass", "is",
        "conserved", "when",   "no",     "external", "acts", "on",   "system",   "and",  "light",
        "wave",      "field",  "charge", "current",  "(p",   "m/s)", "42",       "9.81", "kg",
    };
    static const char* const ARABIC[] = {"\xD8\xA7\xD9\x84\xD8\xB2\xD8\xAE\xD9\x85",
                                         "\xD8\xB3\xD8\xB1\xD8\xB9\xD8\xA9",
                                         "\xD9\x83\xD8\xAA\xD9\x84\xD8\xA9"};
    static const char* const HEBREW[] = {"\xD7\x94\xD7\xAA\xD7\xA0\xD7\xA2", "\xD7\x92\xD7\x95\xD7\xA3",
                                         "\xD7\x9E\xD7\xA1\xD7\x94"};
    std::mt19937 random(7);
    std::string text;
    for (int w = 0; w < words; ++w) {
        // Half the words are common ones, half made of syllables, so most of those are unique as in
        // real prose.
        std::string word;
        if (random() % 2) {
            word = VOCABULARY[random() % std::size(VOCABULARY)];
        } else {
            static const char* const SYLLABLES[] = {"ka",  "ron", "ti", "mel", "sor",
                                                    "qua", "ne",  "ly", "fa",  "gen"};
            // Two to four syllables: a draw of 1 from random() % 3 gives three, such as "karonti".
            for (unsigned k = 0, count = 2 + random() % 3; k < count; ++k)
                word += SYLLABLES[random() % std::size(SYLLABLES)];
        }
        // Seven of the 40 outcomes are special, about 50 words each in a text of 2,000. The Arabic
        // and Hebrew cases replace the word drawn above, while the tag cases wrap it.
        switch (random() % 40) {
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
            text += ARABIC[random() % 3];
            break;
        case 6:
            text += HEBREW[random() % 3];
            break;
        default:
            text += word;
        }
        // Added once, after the middle word: w = 1000 for 2,000 words.
        if (w == words / 2) text += " <sprite=1 tint=1>";
        // Each 90th word ends a paragraph (w = 89, 179, ...), which gives 22 line breaks in 2,000
        // words.
        text += (w % 90 == 89) ? "\n" : " ";
    }
    return text;
}

// Built on the first call and then shared, so later calls cost no generation.
const std::string& Text() {
    static const std::string text = MakeText(2000);
    return text;
}

TextStyle Style() {
    TextStyle s;
    s.Size = 18;
    return s;
}

// The glyph and line counts describe the last layout made. The 2000 must match the word count
// passed to MakeText in Text(), or words/s will be wrong.
void Report(benchmark::State& state, const TextLayout& layout) {
    state.counters["glyphs"] = double(layout.Glyphs.size());
    state.counters["lines"] = double(layout.Lines.size());
    state.counters["words/s"] =
        benchmark::Counter(2000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LoadFonts(benchmark::State& state) {
    for (auto _ : state) {
        // Created inside the loop, so each pass loads into a new engine, and its construction and
        // destruction are timed as well.
        TextLayoutEngine engine;
        benchmark::DoNotOptimize(engine.LoadDefaultFonts(FONTS));
    }
}
BENCHMARK(BM_LoadFonts)->Unit(benchmark::kMillisecond);

void BM_Parse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(RichText::Parse(Text()));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond);

// Fresh engine: empty atlas and shaping cache (font files already read, outside the timing).
void BM_LayoutCold(benchmark::State& state) {
    // Declared outside the loop so that the last result is still there for Report.
    TextLayout layout;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<TextLayoutEngine>();
        engine->LoadDefaultFonts(FONTS);
        state.ResumeTiming();
        layout = engine->Layout(Text(), Style(), 600, UNBOUNDED);
        benchmark::DoNotOptimize(layout.Glyphs.data());
        // The engine is destroyed with the clock stopped, so freeing its caches does not count as
        // layout time.
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    Report(state, layout);
}
BENCHMARK(BM_LayoutCold)->Unit(benchmark::kMillisecond);

// Atlas warm, shaping and itemising caches emptied before each layout: bidi, font choice and shaping.
void BM_LayoutShapeCold(benchmark::State& state) {
    TextLayoutEngine engine;
    engine.LoadDefaultFonts(FONTS);
    // This untimed layout fills the atlas, which stays filled when the shape cache is cleared
    // below.
    TextLayout layout = engine.Layout(Text(), Style(), 600, UNBOUNDED);
    for (auto _ : state) {
        engine.ClearShapeCache();
        layout = engine.Layout(Text(), Style(), 600, UNBOUNDED);
        benchmark::DoNotOptimize(layout.Glyphs.data());
    }
    Report(state, layout);
}
BENCHMARK(BM_LayoutShapeCold)->Unit(benchmark::kMillisecond);

// Relayout of unchanged text: atlas, shaping and itemising caches warm.
void BM_LayoutWarm(benchmark::State& state) {
    TextLayoutEngine engine;
    engine.LoadDefaultFonts(FONTS);
    // Fills the caches before timing, with the same text, style and width as the loop.
    TextLayout layout = engine.Layout(Text(), Style(), 600, UNBOUNDED);
    for (auto _ : state) {
        layout = engine.Layout(Text(), Style(), 600, UNBOUNDED);
        benchmark::DoNotOptimize(layout.Glyphs.data());
    }
    Report(state, layout);
}
BENCHMARK(BM_LayoutWarm)->Unit(benchmark::kMillisecond);

// Warm relayout at another width each time (a label being resized): breaking changes, shaping does not.
void BM_LayoutWarmResize(benchmark::State& state) {
    TextLayoutEngine engine;
    engine.LoadDefaultFonts(FONTS);
    TextLayout layout = engine.Layout(Text(), Style(), 600, UNBOUNDED);
    float width = 300;
    for (auto _ : state) {
        // Widths step 307, 314, ... up to 902, then return to 300, so no two layouts in a row
        // share a width.
        width = width >= 900 ? 300 : width + 7;
        layout = engine.Layout(Text(), Style(), width, UNBOUNDED);
        benchmark::DoNotOptimize(layout.Glyphs.data());
    }
    Report(state, layout);
}
BENCHMARK(BM_LayoutWarmResize)->Unit(benchmark::kMillisecond);

// Preferred height for a width, as layout groups ask: no quads.
void BM_MeasureWarm(benchmark::State& state) {
    TextLayoutEngine engine;
    engine.LoadDefaultFonts(FONTS);
    // Parsed once up front, so the loop measures without parsing markup again.
    const RichText text = RichText::Parse(Text());
    engine.Layout(text, Style(), 600, UNBOUNDED);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.Measure(text, Style(), 600));
    // Set here directly because no layout is kept to pass to Report.
    state.counters["words/s"] =
        benchmark::Counter(2000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeasureWarm)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
