#include "Orvana/Core/Log.h"
#include "Orvana/Math/MathTypesetter.h"
#include "Orvana/Render/Renderer.h"
#include "Orvana/Text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace Orvana;
using Math::EMathStyle;
using Math::FormulaLayout;
using Math::FormulaOptions;
using Math::MathTypesetter;

namespace {

MathTypesetter& Typesetter() {
    static MathTypesetter* math = [] {
        auto* m = new MathTypesetter();
        std::string error;
        EXPECT_TRUE(m->LoadDefaultFont(std::filesystem::path(ORVANA_CONTENT_DIR) / "Fonts", &error)) << error;
        return m;
    }();
    return *math;
}

FormulaLayout Lay(const char* source, EMathStyle style = EMathStyle::Display, float px = 40) {
    FormulaOptions o;
    o.PixelsPerEm = px;
    o.Style = style;
    return Typesetter().Layout(source, o);
}

float Width(const char* source, EMathStyle style = EMathStyle::Display) {
    return Lay(source, style).Width;
}

} // namespace

TEST(MathLayout, SpacingFollowsAtomKinds) {
    // Braces make an operator ordinary; the difference is TeX's spacing around it, in mu.
    const float mu = 40.0f / 18.0f;
    struct Case {
        const char* Spaced;
        const char* Plain;
        float Mu;
    };
    const Case cases[] = {
        {"a+b", "a{+}b", 8},           // medium space either side of a binary operator
        {"a=b", "a{=}b", 10},          // thick space either side of a relation
        {"a,b", "a{,}b", 3},           // thin space after punctuation
        {"-b", "{-}b", 0},             // a leading operator is unary
        {"(-b)", "({-}b)", 0},         // so is one after an opening bracket
        {"a\\sin x", "a{\\sin} x", 6}, // thin space either side of an operator name
        {"x^{a+b}", "x^{a{+}b}", 0},   // none in script style
        {"a\\,b", "ab", 3},
        {"a\\quad b", "ab", 18},
        {"a\\overset{!}{=}b", "a{\\overset{!}{=}}b", 10}, // a decorated relation is still one
        {"a\\stackrel{!}{x}b", "a{\\stackrel{!}{x}}b", 10},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Width(c.Spaced) - Width(c.Plain), c.Mu * mu, 0.05f) << c.Spaced;
}

TEST(MathLayout, MetricsScaleWithSizeAndBoundTheInk) {
    const FormulaLayout small = Lay("E = mc^2", EMathStyle::Display, 20);
    const FormulaLayout big = Lay("E = mc^2", EMathStyle::Display, 40);
    ASSERT_TRUE(big.Ok());
    EXPECT_NEAR(big.Width, 2 * small.Width, 0.01f * big.Width);
    EXPECT_EQ(big.Glyphs.size(), 5u);
    EXPECT_GT(big.Height, 0);
    EXPECT_GE(big.Depth, 0);
    // Ink lies within a pixel or two of the box (italic overhangs allowed).
    EXPECT_GE(big.Ink.Y, -big.Height - 2);
    EXPECT_LE(big.Ink.Bottom(), big.Depth + 2);
    EXPECT_GE(big.Ink.X, -2);
    EXPECT_LE(big.Ink.Right(), big.Width + 2);
    // The superscript is smaller than the letters and raised.
    const auto& two = big.Glyphs.back();
    EXPECT_LT(two.Source.Height, big.Glyphs[0].Source.Height);
    EXPECT_LT(two.Dest.Bottom(), 0);
}

TEST(MathLayout, DisplayStyleSetsLimitsAboveAndBelow) {
    const FormulaLayout display = Lay("\\sum_{i=1}^{n} i", EMathStyle::Display);
    const FormulaLayout inline_ = Lay("\\sum_{i=1}^{n} i", EMathStyle::Text);
    EXPECT_GT(display.Height + display.Depth, 1.5f * (inline_.Height + inline_.Depth));
    // Inline the limits stand beside the sum, so it is wider there.
    EXPECT_LT(display.Width, inline_.Width);
    // In display the upper limit n is centred over the sum.
    const auto& sum = display.Glyphs[0];
    const auto& n = display.Glyphs[1];
    EXPECT_LT(n.Dest.Bottom(), sum.Dest.Y + 1);
    EXPECT_NEAR(n.Dest.X + n.Dest.Width / 2, sum.Dest.X + sum.Dest.Width / 2, 3);
    // \limits forces them in text style too.
    const FormulaLayout forced = Lay("\\int\\limits_0^1 x", EMathStyle::Text);
    const FormulaLayout beside = Lay("\\int_0^1 x", EMathStyle::Text);
    EXPECT_GT(forced.Height, beside.Height);
}

TEST(MathLayout, PrimesFollowTheBaseAndScriptsFollowThePrimes) {
    const FormulaLayout f = Lay("f'^2_1");
    ASSERT_EQ(f.Glyphs.size(), 4u); // f, 2, 1, then the prime
    const auto &base = f.Glyphs[0], &two = f.Glyphs[1], &one = f.Glyphs[2], &prime = f.Glyphs[3];
    // The prime is full size beside the base; the superscript comes after it, the subscript
    // under it.
    EXPECT_GT(prime.Dest.X, base.Dest.X + base.Dest.Width / 2);
    EXPECT_GE(two.Dest.X, prime.Dest.Right() - 1);
    EXPECT_LT(one.Dest.X, prime.Dest.Right());
    EXPECT_LT(two.Dest.Bottom(), 0);
    EXPECT_GT(one.Dest.Bottom(), 0);
}

TEST(MathLayout, FractionsStackAroundTheBar) {
    const FormulaLayout f = Lay("\\frac{a}{b}");
    ASSERT_EQ(f.Rules.size(), 1u);
    ASSERT_EQ(f.Glyphs.size(), 2u);
    const auto& bar = f.Rules[0].Bounds;
    EXPECT_LT(f.Glyphs[0].Dest.Bottom(), bar.Y);
    EXPECT_GT(f.Glyphs[1].Dest.Y, bar.Bottom());
    EXPECT_LT(bar.Bottom(), 0); // the bar sits on the math axis, above the baseline
    // \tfrac in display is smaller than \frac; \dfrac in text style as large as display.
    EXPECT_LT(Lay("\\tfrac{a}{b}").Height, f.Height);
    EXPECT_NEAR(Lay("\\dfrac{a}{b}", EMathStyle::Text).Height, f.Height, 0.5f);
}

TEST(MathLayout, DelimitersAndRadicalsGrowWithTheirContent) {
    const float plain = Lay("(x)").Height;
    const float tall = Lay("\\left(\\frac{\\frac{a}{b}}{\\frac{c}{d}}\\right)").Height;
    const float content = Lay("\\frac{\\frac{a}{b}}{\\frac{c}{d}}").Height;
    EXPECT_GT(tall, plain * 1.5f);
    EXPECT_GE(tall, content * 0.9f);
    // A very tall delimiter is assembled from parts rather than left short.
    const FormulaLayout huge =
        Lay("\\left(\\begin{matrix}1\\\\2\\\\3\\\\4\\\\5\\\\6\\\\7\\\\8\\end{matrix}\\right)");
    const FormulaLayout body = Lay("\\begin{matrix}1\\\\2\\\\3\\\\4\\\\5\\\\6\\\\7\\\\8\\end{matrix}");
    EXPECT_GE(huge.Ink.Height, body.Ink.Height * 0.9f);
    // A radical's bar spans its body and its sign covers it.
    const FormulaLayout root = Lay("\\sqrt{\\frac{a}{b}}");
    ASSERT_EQ(root.Rules.size(), 2u);
    const auto& over = root.Rules[1].Bounds;
    EXPECT_LT(over.Y, root.Rules[0].Bounds.Y);
    EXPECT_GE(root.Ink.Bottom(), root.Glyphs[1].Dest.Bottom());
}

TEST(MathLayout, DotsCentreBetweenOperators) {
    // Centred dots after a + match \cdots; between commas they match \ldots.
    auto dotsY = [](const char* source, size_t glyph) { return Lay(source).Glyphs.at(glyph).Dest.Y; };
    EXPECT_EQ(dotsY("1 + \\dots + n", 2), dotsY("1 + \\cdots + n", 2));
    EXPECT_EQ(dotsY("a_1, \\dots, a_n", 3), dotsY("a_1, \\ldots, a_n", 3));
    EXPECT_LT(dotsY("1 + \\dots + n", 2), dotsY("1 + \\ldots + n", 2));
}

TEST(MathLayout, ArraysAlignTheirColumns) {
    // Matrix columns are centred, so the narrow 1 sits centred under the wide 222.
    const FormulaLayout m = Lay("\\begin{matrix} 222 & 3 \\\\ 1 & 4 \\end{matrix}");
    ASSERT_EQ(m.Glyphs.size(), 6u);
    const auto &wideLeft = m.Glyphs[0], &wideRight = m.Glyphs[2], &one = m.Glyphs[4];
    EXPECT_NEAR(one.Dest.X + one.Dest.Width / 2, (wideLeft.Dest.X + wideRight.Dest.Right()) / 2, 2);
    EXPECT_GT(one.Dest.Y, wideLeft.Dest.Bottom()); // second row below the first
    // aligned: the relations of both rows line up.
    const FormulaLayout a = Lay("\\begin{aligned} F &= ma \\\\ &= m\\dot v \\end{aligned}");
    ASSERT_EQ(a.Glyphs.size(), 8u);
    EXPECT_NEAR(a.Glyphs[1].Dest.X, a.Glyphs[4].Dest.X, 0.5f);
    // More columns than any table has still lays out.
    std::string wide = "\\begin{matrix}";
    for (int i = 0; i < 300; ++i)
        wide += "x&";
    EXPECT_TRUE(Lay((wide + "x\\end{matrix}").c_str()).Ok());
}

TEST(MathLayout, MiddleDelimitersMatchTheOuterOnes) {
    const FormulaLayout f = Lay("\\left\\{ \\frac{a}{b} \\middle| c \\right\\}");
    ASSERT_TRUE(f.Ok());
    float tallest = 0, middle = 0;
    for (const auto& g : f.Glyphs)
        tallest = std::max(tallest, g.Dest.Height);
    for (const auto& g : f.Glyphs)
        if (g.Dest.X > f.Width * 0.4f && g.Dest.X < f.Width * 0.8f) middle = std::max(middle, g.Dest.Height);
    EXPECT_GT(middle, tallest * 0.8f);
}

TEST(MathLayout, ColoursAndErrors) {
    FormulaOptions o;
    o.Color = {10, 20, 30, 255};
    o.ErrorColor = {200, 0, 0, 255};
    const FormulaLayout coloured = Typesetter().Layout("a\\color{blue}{b}c", o);
    ASSERT_EQ(coloured.Glyphs.size(), 3u);
    EXPECT_EQ(coloured.Glyphs[0].Color, o.Color);
    EXPECT_EQ(coloured.Glyphs[1].Color, (Render::Color{0, 60, 210, 255}));
    EXPECT_EQ(coloured.Glyphs[2].Color, o.Color);

    LogCapture captured;
    o.Name = "lesson 3, formula 2";
    const FormulaLayout bad = Typesetter().Layout("x = \\frac{1}{", o);
    ASSERT_FALSE(bad.Ok());
    EXPECT_EQ(bad.Error->Column, 13);
    // Its source is drawn instead, every visible character, in the error colour.
    EXPECT_EQ(bad.Glyphs.size(), 11u);
    for (const auto& g : bad.Glyphs)
        EXPECT_EQ(g.Color, o.ErrorColor);
    EXPECT_GT(bad.Width, 0);
    EXPECT_TRUE(captured.Contains(LogLevel::Warning, "lesson 3, formula 2"));
    EXPECT_TRUE(captured.Contains(LogLevel::Warning, "column 13"));

    // Text the font cannot show is still laid out, and the log says which character it was.
    captured.Clear();
    o.Name = "arabic";
    EXPECT_TRUE(Typesetter().Layout("v = \\text{سرعة}", o).Ok());
    EXPECT_TRUE(captured.Contains(LogLevel::Warning, "U+0633"));
}

TEST(MathLayout, RenderImageIsTightlyCroppedOnTransparent) {
    FormulaOptions o;
    o.Color = {0, 0, 255, 255};
    const FormulaLayout f = Typesetter().Layout("\\frac{1}{x}", o);
    const Render::Image img = Typesetter().RenderImage(f);
    ASSERT_FALSE(img.IsEmpty());
    EXPECT_EQ(img.Width, int(std::ceil(f.Ink.Right())) - int(std::floor(f.Ink.X)));
    auto rowInk = [&](int y) {
        for (int x = 0; x < img.Width; ++x)
            if (img.At(x, y).A > 0) return true;
        return false;
    };
    auto colInk = [&](int x) {
        for (int y = 0; y < img.Height; ++y)
            if (img.At(x, y).A > 0) return true;
        return false;
    };
    EXPECT_TRUE(rowInk(0));
    EXPECT_TRUE(rowInk(img.Height - 1));
    EXPECT_TRUE(colInk(0));
    EXPECT_TRUE(colInk(img.Width - 1));
    EXPECT_EQ(img.At(0, 0).A, 0); // the 1 does not reach the top-left corner
    bool opaqueBlue = false;
    for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x)
            opaqueBlue |= img.At(x, y) == Render::Color{0, 0, 255, 255};
    EXPECT_TRUE(opaqueBlue);
}

TEST(MathLayout, PaintDrawsTheSamePixelsAsRenderImage) {
    auto renderer = Render::Renderer::CreateOffscreen(300, 120);
    ASSERT_TRUE(renderer);
    // The second formula brings glyphs the page texture does not hold yet.
    const std::pair<const char*, float> formulas[] = {{"\\sqrt{x^2+1}", 30.0f},
                                                      {"\\frac{\\alpha}{\\beta}", 33.0f}};
    for (const auto& [source, px] : formulas) {
        const FormulaLayout f = Lay(source, EMathStyle::Display, px);
        renderer->BeginFrame(Render::Color::White());
        Typesetter().Paint(f, *renderer, 20, 70);
        renderer->EndFrame();
        const Render::Image frame = renderer->ReadPixels();
        const Render::Image picture = Typesetter().RenderImage(f);
        const int ox = 20 + int(std::floor(f.Ink.X)), oy = 70 + int(std::floor(f.Ink.Y));
        int compared = 0, differing = 0, inkOutside = 0;
        for (int y = 0; y < frame.Height; ++y)
            for (int x = 0; x < frame.Width; ++x) {
                const Render::Color c = frame.At(x, y);
                const Render::Color p = picture.At(x - ox, y - oy);
                const int expected = 255 - p.A; // black over white
                if (!picture.Contains(x - ox, y - oy)) {
                    inkOutside += c.R < 250;
                    continue;
                }
                ++compared;
                differing += std::abs(int(c.R) - expected) > 8;
            }
        EXPECT_EQ(inkOutside, 0) << source;
        EXPECT_GT(compared, 100) << source;
        EXPECT_LT(differing, compared / 50) << source;
    }
    Typesetter().ReleaseTextures();
}

TEST(MathLayout, SharedAtlasKeepsTheTextLayersGlyphs) {
    Text::GlyphAtlas atlas(256);
    const uint8_t pixel = 255;
    atlas.Insert({0, 36}, 1, 1, &pixel, 1, 0, 0); // the text layer's first sized face, glyph 36
    MathTypesetter math(&atlas);
    ASSERT_TRUE(math.LoadDefaultFont(std::filesystem::path(ORVANA_CONTENT_DIR) / "Fonts"));
    const FormulaLayout f = math.Layout("\\int_0^1 f(x)\\,dx");
    ASSERT_GT(f.Glyphs.size(), 5u);
    EXPECT_GT(atlas.GlyphCount(), f.Glyphs.size() / 2);
    const auto* text = atlas.Find({0, 36});
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Source.Width, 1);
    EXPECT_EQ(&math.Atlas(), &atlas);
    // Once the owner clears the atlas the old layout is stale and draws nothing.
    auto renderer = Render::Renderer::CreateOffscreen(200, 80);
    atlas.Clear();
    renderer->BeginFrame(Render::Color::White());
    math.Paint(f, *renderer, 10, 50);
    renderer->EndFrame();
    EXPECT_EQ(renderer->LastFrameDrawCalls(), 0);
    const FormulaLayout again = math.Layout("\\int_0^1 f(x)\\,dx");
    EXPECT_EQ(again.AtlasGeneration, atlas.Generation());
    renderer->BeginFrame(Render::Color::White());
    math.Paint(again, *renderer, 10, 50);
    renderer->EndFrame();
    EXPECT_GT(renderer->LastFrameDrawCalls(), 0);
    math.ReleaseTextures();
}

TEST(MathLayout, WithoutAFontLayoutIsEmpty) {
    LogCapture captured;
    MathTypesetter math;
    std::string error;
    EXPECT_FALSE(
        math.LoadFont(std::filesystem::path(ORVANA_CONTENT_DIR) / "Fonts" / "LICENSE-DejaVu.txt", &error));
    EXPECT_NE(error.find("LICENSE-DejaVu.txt"), std::string::npos);
    const FormulaLayout f = math.Layout("x");
    EXPECT_TRUE(f.Glyphs.empty());
    EXPECT_TRUE(captured.Contains(LogLevel::Error, "no font"));
}
