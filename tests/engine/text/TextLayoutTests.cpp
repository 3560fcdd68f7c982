/*
 * Checks the text layout engine through its results: a string, a style and a rectangle go into
 * Layout, and the tests examine the lines, glyph boxes, carets, links and sprites that come back.
 * Byte offsets into the source string, markup included, tie each result to its input, so many
 * expectations are lists of offsets. Most tests draw on one engine and so share its fonts, caches
 * and atlas, while the tests of font loading and of work counters build their own and one test
 * drives the glyph atlas directly. Geometry is compared with tolerances of a few pixels, because
 * drawn glyph boxes need not end exactly where the text advance does.
 */
#include "Orvana/Text/TextLayoutEngine.h"

#include "TextPng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

namespace Orvana::Text {
namespace {

// The fonts load once for the whole program; tests that count rasterisation use their own engine.
TextLayoutEngine& Shared() {
    // The pointer is set by the first call and the engine is not deleted, so it outlives every
    // test. Its caches and atlas keep what earlier tests put there, so a test on this engine must
    // not rely on a cold cache or on absolute counts.
    static TextLayoutEngine* engine = [] {
        auto* e = new TextLayoutEngine();
        // A failure to load is reported in whichever test calls first; later tests get the same
        // engine without another message.
        const std::string error = e->LoadDefaultFonts(std::filesystem::path(ORVANA_CONTENT_DIR) / "Fonts");
        EXPECT_EQ(error, "");
        return e;
    }();
    return *engine;
}

// Only the size is set. Everything else keeps the defaults of TextStyle, and tests that pass tags
// with this style depend on markup being read by default.
TextStyle Style(float size = 20) {
    TextStyle s;
    s.Size = size;
    return s;
}

// Splitting on whitespace drops the spaces themselves, so a space left at the end of a wrapped
// line makes no difference when word lists are compared.
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> words;
    std::istringstream in{std::string(s)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Source offsets of the glyphs of a line from left to right.
std::vector<uint32_t> VisualOrder(const TextLayout& layout, size_t line = 0) {
    // A glyph counts as part of the line when its box starts above the baseline and ends below the
    // line's top. A mark lying wholly under the baseline is therefore left out.
    std::vector<GlyphQuad> glyphs;
    const LineInfo& l = layout.Lines[line];
    for (const GlyphQuad& g : layout.Glyphs)
        if (g.Dest.Y < l.Baseline && g.Dest.Bottom() > l.Top) glyphs.push_back(g);
    // The stable sort keeps the layout's own order for glyphs with the same left edge.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const GlyphQuad& a, const GlyphQuad& b) { return a.Dest.X < b.Dest.X; });
    std::vector<uint32_t> order;
    // Neighbouring glyphs with one source offset, such as a letter and its mark, give a single
    // entry. Spaces are missing from the expected lists below because they have no glyph box.
    for (const GlyphQuad& g : glyphs)
        if (order.empty() || order.back() != g.Index) order.push_back(g.Index);
    return order;
}

// Tries a path that does not exist, a file that exists but holds plain text, and a folder that
// does not exist. The engine is a local one, so it still has no fonts when the layout at the end
// runs.
TEST(TextFonts, LoadingReportsUnreadableFiles) {
    TextLayoutEngine engine;
    const LoadFontResult missing = engine.LoadFont("/nonexistent/Font.ttf");
    EXPECT_FALSE(missing);
    // The message has to name the path, so that a user can tell which font failed.
    EXPECT_NE(missing.Error.find("/nonexistent/Font.ttf"), std::string::npos);
    const LoadFontResult notAFont =
        engine.LoadFont(std::filesystem::path(ORVANA_CONTENT_DIR) / "Fonts/LICENSE-DejaVu.txt");
    EXPECT_FALSE(notAFont);
    EXPECT_NE(engine.LoadDefaultFonts("/nonexistent"), "");
    // Without fonts a layout still answers with lines and no glyphs.
    const TextLayout layout = engine.Layout("text", Style(), 100, 100);
    // One line without glyphs lets callers read Lines[0] even when no font could be loaded.
    EXPECT_EQ(layout.Lines.size(), 1u);
    EXPECT_TRUE(layout.Glyphs.empty());
}

// Plain ASCII with single spaces: a byte offset is also a character position, and the text can be
// cut with substr at line offsets. Changing its length affects the tests that need it to wrap into
// several lines.
const char* PARAGRAPH =
    "The quick brown fox jumps over the lazy dog while a physics teacher explains momentum, "
    "energy and the conservation laws to a class that listens carefully.";

// Cuts the source at each line's Begin and End and collects the words, then compares them with the
// words of the whole paragraph. This catches words that are lost, doubled, split or out of order.
TEST(TextWrapping, LinesFitTheWidthAndKeepEveryWord) {
    for (const float width : {60.0f, 120.0f, 200.0f, 400.0f}) {
        const TextLayout layout = Shared().Layout(PARAGRAPH, Style(16), width, UNBOUNDED);
        ASSERT_FALSE(layout.Lines.empty());
        std::vector<std::string> words;
        for (const LineInfo& line : layout.Lines) {
            const auto lineWords =
                Words(std::string_view(PARAGRAPH).substr(line.Begin, line.End - line.Begin));
            ASSERT_FALSE(lineWords.empty());
            // A line with a single word may be wider than the limit, since there is nowhere to
            // break it. Only lines with two or more words must fit.
            if (lineWords.size() > 1) {
                EXPECT_LE(line.Width, width + 0.5f) << "width " << width;
            }
            for (const GlyphQuad& g : layout.Glyphs) {
                if (g.Dest.Y < line.Baseline && g.Dest.Bottom() > line.Top) {
                    // The ink of a last letter may reach a little past its advance, hence two
                    // pixels of slack.
                    EXPECT_LE(g.Dest.Right(), line.X + line.Width + 2.0f);
                }
            }
            words.insert(words.end(), lineWords.begin(), lineWords.end());
        }
        EXPECT_EQ(words, Words(PARAGRAPH)) << "width " << width;
        // Wrapping is greedy: the next line's first word would not have fitted.
        for (size_t l = 0; l + 1 < layout.Lines.size(); ++l) {
            // The cut runs from the next line's start to the end of the text, but only its first
            // word is used.
            const auto next = Words(std::string_view(PARAGRAPH).substr(layout.Lines[l + 1].Begin));
            const float wordWidth = Shared().Measure(next.front(), Style(16)).Width;
            // The width of a space is found between two letters: the width of "a a" less that of
            // two single "a".
            const float spaceWidth =
                Shared().Measure("a a", Style(16)).Width - 2 * Shared().Measure("a", Style(16)).Width;
            // If a line were 90 wide, the space 4 and the next word 20, the sum of 114 would
            // exceed a limit of 110 and the break is right. At a limit of 120 the word should have
            // stayed on the line.
            EXPECT_GT(layout.Lines[l].Width + spaceWidth + wordWidth, width - 0.5f);
        }
    }
}

TEST(TextWrapping, BreaksAndModes) {
    const TextStyle style = Style(16);
    // An unbreakable word overflows on a line of its own.
    const TextLayout longWord = Shared().Layout("a Pneumonoultramicroscopic b", style, 50, UNBOUNDED);
    // The three lines are "a", the long word and "b". The assertion stops the test here, because
    // the next check reads the second line.
    ASSERT_EQ(longWord.Lines.size(), 3u);
    EXPECT_GT(longWord.Lines[1].Width, 50.0f);
    // Explicit breaks, empty lines included.
    EXPECT_EQ(Shared().Layout("one\ntwo<br>three\n\nfive", style, UNBOUNDED, UNBOUNDED).Lines.size(), 5u);
    // A break at the very end opens an empty last line, so the number of lines is the number of
    // breaks plus one. The text before has four breaks, one of them a tag, and gives five lines.
    EXPECT_EQ(Shared().Layout("end\n", style, UNBOUNDED, UNBOUNDED).Lines.size(), 2u);
    // No wrapping: one line wider than the rectangle.
    TextStyle noWrap = style;
    // With wrapping off the width of 100 no longer breaks the text, and the line keeps its full
    // width.
    noWrap.Wrap = false;
    const TextLayout single = Shared().Layout(PARAGRAPH, noWrap, 100, UNBOUNDED);
    ASSERT_EQ(single.Lines.size(), 1u);
    EXPECT_GT(single.Width, 100.0f);
    // Preferred sizes agree with layouts.
    const PreferredSize preferred = Shared().Measure(PARAGRAPH, style);
    // Measuring without a width must give the same width as the unwrapped line, as callers size
    // their boxes by one and draw with the other.
    EXPECT_FLOAT_EQ(preferred.Width, single.Width);
    const TextLayout wrapped = Shared().Layout(PARAGRAPH, style, 150, UNBOUNDED);
    EXPECT_FLOAT_EQ(Shared().Measure(PARAGRAPH, style, 150).Height, wrapped.Height);
    // One unwrapped line is the unit here, so the paragraph must take more than three lines at
    // 150. That also means the third line read below exists.
    EXPECT_GT(wrapped.Height, preferred.Height * 3);
    // Truncation drops the lines that do not fit.
    TextStyle truncate = style;
    truncate.Overflow = EOverflow::Truncate;
    // The top of the third line is the height used up by the first two, so a rectangle of this
    // height has room for exactly two lines.
    const float twoLines = wrapped.Lines[2].Top;
    const TextLayout cut = Shared().Layout(PARAGRAPH, truncate, 150, twoLines);
    EXPECT_EQ(cut.Lines.size(), 2u);
    EXPECT_TRUE(cut.Truncated);
    // The same text in an unbounded height has nothing to drop and must not carry the flag.
    EXPECT_FALSE(wrapped.Truncated);
}

// Compares the left edge of a line, or the top of the text block, with a fraction of the space
// left over in the rectangle. Justified text is checked by its right edge instead.
TEST(TextAlignment, PlacesLinesInTheRectangle) {
    struct Case {
        EHorizontalAlignment H;
        ETextDirection Direction;
        float ExpectedLeft; // of the line, as a fraction of the free space
    };
    // Left, Center and Right are fixed sides. Start and End depend on the reading direction: Start
    // is the left side for left-to-right text and the right side for right-to-left text, and End
    // is the opposite.
    const Case cases[] = {
        {EHorizontalAlignment::Left, ETextDirection::Auto, 0.0f},
        {EHorizontalAlignment::Center, ETextDirection::Auto, 0.5f},
        {EHorizontalAlignment::Right, ETextDirection::Auto, 1.0f},
        {EHorizontalAlignment::Start, ETextDirection::LeftToRight, 0.0f},
        {EHorizontalAlignment::Start, ETextDirection::RightToLeft, 1.0f},
        {EHorizontalAlignment::End, ETextDirection::RightToLeft, 0.0f},
    };
    for (const Case& c : cases) {
        TextStyle style = Style();
        style.HorizontalAlignment = c.H;
        style.Direction = c.Direction;
        const TextLayout layout = Shared().Layout("Short", style, 300, UNBOUNDED);
        const LineInfo& line = layout.Lines[0];
        // If the word were 50 wide, 250 would be free: Center expects the line at 125 and Right at
        // 250.
        EXPECT_NEAR(line.X, c.ExpectedLeft * (300 - line.Width), 1.0f) << int(c.H) << " " << int(c.Direction);
    }
    TextStyle justified = Style(16);
    justified.HorizontalAlignment = EHorizontalAlignment::Justified;
    const TextLayout j = Shared().Layout(PARAGRAPH, justified, 200, UNBOUNDED);
    // With three lines or more, the loop below has at least two stretched lines to look at.
    ASSERT_GT(j.Lines.size(), 2u);
    // The loop stops before the last line, which ends the paragraph and is not expected to reach
    // the right edge.
    for (size_t l = 0; l + 1 < j.Lines.size(); ++l) {
        // The edge comes from the drawn glyphs and not from the line's reported width, so the
        // words themselves must have moved.
        float right = 0;
        for (const GlyphQuad& g : j.Glyphs)
            if (g.Dest.Y < j.Lines[l].Baseline && g.Dest.Bottom() > j.Lines[l].Top)
                right = std::max(right, g.Dest.Right());
        EXPECT_NEAR(right, 200.0f, 3.0f) << "line " << l << " width " << j.Lines[l].Width;
    }
    for (const auto& [v, fraction] : {std::pair{EVerticalAlignment::Top, 0.0f},
                                      {EVerticalAlignment::Middle, 0.5f},
                                      {EVerticalAlignment::Bottom, 1.0f}}) {
        TextStyle style = Style();
        style.VerticalAlignment = v;
        const TextLayout layout = Shared().Layout("one\ntwo", style, 300, 200);
        // A block 50 high in a rectangle of 200 leaves 150 free, so Middle expects the first
        // line's top at 75 and Bottom at 150.
        EXPECT_NEAR(layout.Lines[0].Top, fraction * (200 - layout.Height), 1.0f);
    }
}

// Each case compares the left-to-right order of the drawn letters with offsets worked out by hand.
// Hebrew letters take two bytes in UTF-8, so neighbouring letters differ by two.
TEST(TextBidi, MixedLinesAreInVisualOrder) {
    // Offsets: a b c = 0..2, space 3, Hebrew alef bet gimel = 4, 6, 8 (2 bytes each), space 10, d e f
    // = 11..13.
    const std::string mixed = "abc \xD7\x90\xD7\x91\xD7\x92 def";
    const TextLayout ltr = Shared().Layout(mixed, Style(), UNBOUNDED, UNBOUNDED);
    EXPECT_FALSE(ltr.Lines[0].RightToLeft);
    // The Latin words stay in place and only the Hebrew run is turned round, giving 8, 6, 4 in the
    // middle.
    EXPECT_EQ(VisualOrder(ltr), (std::vector<uint32_t>{0, 1, 2, 8, 6, 4, 11, 12, 13}));

    // A Hebrew first letter makes the paragraph right-to-left; Latin keeps its order, and digits
    // after Latin join the Latin run.
    const std::string rtl = "\xD7\x90\xD7\x91 abc 123";
    const TextLayout r = Shared().Layout(rtl, Style(), UNBOUNDED, UNBOUNDED);
    EXPECT_TRUE(r.Lines[0].RightToLeft);
    // Hebrew is at 0 and 2, "abc" at 5 to 7 and the digits at 9 to 11. The line starts on the
    // right, so the Hebrew stands last in this list, and Latin and digits come before it as one
    // run.
    EXPECT_EQ(VisualOrder(r), (std::vector<uint32_t>{5, 6, 7, 9, 10, 11, 2, 0}));
    // Digits after Hebrew form a left-to-right run of their own, left of the Hebrew before them.
    const TextLayout n = Shared().Layout("\xD7\x90 12 \xD7\x91", Style(), UNBOUNDED, UNBOUNDED);
    // Alef is at 0, the digits at 3 and 4, and bet at 6. The three runs are laid out from the
    // right, but the digits inside theirs keep the order 3, 4.
    EXPECT_EQ(VisualOrder(n), (std::vector<uint32_t>{6, 3, 4, 0}));

    // Paragraphs without letters keep the direction of the paragraph before.
    const TextLayout follow = Shared().Layout("\xD7\x90\n123\n\nabc", Style(), UNBOUNDED, UNBOUNDED);
    // The four paragraphs are one Hebrew letter, digits, nothing, and "abc". The digits and the
    // empty one inherit right-to-left, and "abc" then sets its own direction.
    ASSERT_EQ(follow.Lines.size(), 4u);
    EXPECT_TRUE(follow.Lines[1].RightToLeft);
    EXPECT_TRUE(follow.Lines[2].RightToLeft);
    EXPECT_FALSE(follow.Lines[3].RightToLeft);
    // Forced left-to-right keeps a Hebrew-only line's letters reversed but the run on the left.
    TextStyle forced = Style();
    forced.Direction = ETextDirection::LeftToRight;
    // The direction in the style wins over the Hebrew first letter, which made the same text
    // right-to-left above.
    EXPECT_FALSE(Shared().Layout(rtl, forced, UNBOUNDED, UNBOUNDED).Lines[0].RightToLeft);

    // Each wrapped line of a right-to-left paragraph is reordered on its own: the logically first
    // word is on the right of the first line.
    const std::string words =
        "\xD7\x90\xD7\x91\xD7\x92 \xD7\x93\xD7\x94 \xD7\x95\xD7\x96\xD7\x97 \xD7\x98\xD7\x99";
    // Room for the first two words with two pixels to spare, so that rounding does not push the
    // second word down and the third cannot join.
    const float oneWord = Shared().Measure("\xD7\x90\xD7\x91\xD7\x92 \xD7\x93\xD7\x94", Style()).Width + 2;
    const TextLayout wrapped = Shared().Layout(words, Style(), oneWord, UNBOUNDED);
    ASSERT_EQ(wrapped.Lines.size(), 2u);
    const auto first = VisualOrder(wrapped, 0);
    // The first line holds letters at 0, 2, 4 and 7, 9, which appear as 9, 7, 4, 2, 0 from the
    // left. Reordering the whole paragraph before breaking it would put the wrong words on this
    // line.
    EXPECT_EQ(first.back(), 0u);
    EXPECT_EQ(first.front(), 9u);
    const auto second = VisualOrder(wrapped, 1);
    // The second line starts with the third word, whose first letter is at 12 and must be the
    // rightmost.
    EXPECT_EQ(second.back(), 12u);
}

// Lays out one letter alone and then three in a row. Joining shows in the glyph ids: the same
// character must take other glyphs when it has neighbours.
TEST(TextShaping, ArabicLettersJoin) {
    const std::string beh = "\xD8\xA8";
    const TextLayout isolated = Shared().Layout(beh, Style(32), UNBOUNDED, UNBOUNDED);
    ASSERT_EQ(isolated.Glyphs.size(), 1u);
    const uint32_t isolatedGlyph = isolated.Glyphs[0].Glyph;
    const TextLayout word = Shared().Layout(beh + beh + beh, Style(32), UNBOUNDED, UNBOUNDED);
    ASSERT_EQ(word.Glyphs.size(), 3u);
    // Keyed by source offset, so that the comparisons below do not depend on the order in which
    // the layout lists its glyphs. The letters are at 0, 2 and 4.
    std::map<uint32_t, uint32_t> glyphAt;
    for (const GlyphQuad& g : word.Glyphs) {
        EXPECT_NE(g.Glyph, isolatedGlyph) << "at offset " << g.Index;
        glyphAt[g.Index] = g.Glyph;
    }
    // Initial, medial and final forms differ from one another.
    EXPECT_NE(glyphAt[0], glyphAt[2]);
    EXPECT_NE(glyphAt[2], glyphAt[4]);
    EXPECT_EQ(VisualOrder(word), (std::vector<uint32_t>{4, 2, 0}));
    EXPECT_TRUE(word.Lines[0].RightToLeft);
    // Digits inside Arabic text read left to right.
    const TextLayout number = Shared().Layout("\xD8\xA8\xD8\xA8 42", Style(), UNBOUNDED, UNBOUNDED);
    // The two letters are at 0 and 2 and the digits at 5 and 6. The number stands left of the
    // word, yet 5 still comes before 6.
    EXPECT_EQ(VisualOrder(number), (std::vector<uint32_t>{5, 6, 2, 0}));
}

TEST(TextShaping, ControlCharactersDrawNoBoxes) {
    // With markup off the string is handled as raw text, as in an input field.
    TextStyle plain = Style();
    plain.RichText = false;
    // The literal is split after \x01 because a hex escape takes every hex digit that follows, and
    // the "c" would become part of it.
    const TextLayout layout = Shared().Layout("a\tb\x01"
                                              "c\x7F",
                                              plain, UNBOUNDED, UNBOUNDED);
    // Only a, b and c are drawn. The tab and the two control characters leave no glyph, and glyph
    // 0, the font's box for missing characters, must not appear either.
    EXPECT_EQ(layout.Glyphs.size(), 3u);
    for (const GlyphQuad& g : layout.Glyphs)
        EXPECT_NE(g.Glyph, 0u) << "missing-glyph box at " << g.Index;
    // A tab is as wide as a space.
    EXPECT_FLOAT_EQ(Shared().Measure("a\tb", plain).Width, Shared().Measure("a b", plain).Width);
}

// One text carries several tags, and each effect is looked for at the offsets of its own words.
// Offsets count the bytes of the tags as well: the opening colour tag takes 0 to 14, so "red"
// starts at 15.
TEST(TextSpans, StylesLandOnTheirGlyphs) {
    // red: 15..17, gone: 30..33, sprite tag at 39, tail: 59..
    const std::string text = "<color=#FF0000>red</color> <s>gone</s> <sprite=3 tint=1> tail <b>mm</b>";
    TextStyle style = Style();
    // Black text makes the red of the tag stand out from the style's own colour.
    style.Color = {0, 0, 0, 1};
    const TextLayout layout = Shared().Layout(text, style, UNBOUNDED, UNBOUNDED);
    const TextColor red{1, 0, 0, 1};
    // The starting values lie beyond any real edge, so the first matching glyph replaces them.
    float goneLeft = INFINITY, goneRight = -INFINITY, redRight = 0, tailLeft = INFINITY;
    for (const GlyphQuad& g : layout.Glyphs) {
        const bool isRed = g.Index >= 15 && g.Index < 18;
        // Checked in both directions: the three letters are red, and no other glyph is.
        EXPECT_EQ(g.Color == red, isRed) << "offset " << g.Index;
        if (isRed) redRight = std::max(redRight, g.Dest.Right());
        if (g.Index >= 30 && g.Index < 34) {
            goneLeft = std::min(goneLeft, g.Dest.X);
            goneRight = std::max(goneRight, g.Dest.Right());
        }
        if (g.Index >= 59) tailLeft = std::min(tailLeft, g.Dest.X);
    }
    ASSERT_EQ(layout.Strikes.size(), 1u);
    const Rect strike = layout.Strikes[0].Bounds;
    // The line may start or stop up to 1.5 pixels short of the word's ink.
    EXPECT_LE(strike.X, goneLeft + 1.5f);
    EXPECT_GE(strike.Right(), goneRight - 1.5f);
    EXPECT_GT(strike.X, redRight);
    EXPECT_LT(strike.Y, layout.Lines[0].Baseline);
    // Together with the check before, this puts the stroke between the baseline and the top of the
    // letters, which rules out an underline. Y grows downwards.
    EXPECT_GT(strike.Y, layout.Lines[0].Baseline - layout.Lines[0].Ascent);
    ASSERT_EQ(layout.Sprites.size(), 1u);
    const SpriteQuad& sprite = layout.Sprites[0];
    EXPECT_EQ(sprite.SpriteIndex, 3);
    // A sprite has no character in the source, so it carries the offset at which its tag opens.
    EXPECT_EQ(sprite.Index, 39u);
    ASSERT_TRUE(sprite.Tint.has_value());
    // The tag's tint=1 gives the sprite the text's colour, here the black of the style.
    EXPECT_EQ(*sprite.Tint, style.Color);
    EXPECT_NEAR(sprite.Dest.Height, layout.Lines[0].Ascent + layout.Lines[0].Descent, 1.0f);
    EXPECT_GT(sprite.Dest.X, goneRight);
    EXPECT_LT(sprite.Dest.Right(), tailLeft);
    // A faded label fades its coloured words, unless a tag gives its own alpha.
    TextStyle faded = style;
    // Six hex digits give no alpha, so the red letter takes 0.5 from the style. Eight digits end
    // in an alpha of their own, and FF keeps the green-labelled letter at 1.
    faded.Color.A = 0.5f;
    const TextLayout fadedLayout =
        Shared().Layout("<color=#FF0000>r</color><color=#FF0000FF>g</color>", faded, UNBOUNDED, UNBOUNDED);
    ASSERT_EQ(fadedLayout.Glyphs.size(), 2u);
    EXPECT_EQ(fadedLayout.Glyphs[0].Color, (TextColor{1, 0, 0, 0.5f}));
    EXPECT_EQ(fadedLayout.Glyphs[1].Color, (TextColor{1, 0, 0, 1}));
    // Bold takes the bold face: wider letters.
    EXPECT_GT(Shared().Measure("<b>mmmm</b>", style).Width, Shared().Measure("mmmm", style).Width);
    // Sizes: an absolute and a relative size.
    EXPECT_NEAR(Shared().Measure("<size=40>mmmm</size>", style).Width,
                2 * Shared().Measure("mmmm", style).Width, 2);
    // A percentage refers to the style's size: 50% of 20 is 10, half the width. The absolute 40
    // above is twice 20, hence double the width.
    EXPECT_NEAR(Shared().Measure("<size=50%>mmmm</size>", style).Width,
                Shared().Measure("mmmm", style).Width / 2, 2);
}

TEST(TextSpans, IndentHangsTheFollowingLines) {
    // The condition line of a form: a sprite, then text indented by two em on every line.
    const std::string line =
        "<color=#00FF00><sprite=1 tint=1><indent=2em>At least eight characters, one digit and "
        "one capital letter</indent></color>\nafter";
    // At size 20 an indent of two em is 40 pixels, which leaves 180 of the 220 for the words and
    // makes them wrap.
    const TextLayout layout = Shared().Layout(line, Style(20), 220, UNBOUNDED);
    ASSERT_GE(layout.Lines.size(), 3u);
    ASSERT_EQ(layout.Sprites.size(), 1u);
    // The sprite comes before the indent tag and so stays at the left edge.
    EXPECT_EQ(layout.Sprites[0].Dest.X, 0.0f);
    const size_t last = layout.Lines.size() - 1;
    for (size_t l = 0; l < layout.Lines.size(); ++l) {
        float left = INFINITY;
        for (const GlyphQuad& g : layout.Glyphs)
            if (g.Dest.Y < layout.Lines[l].Baseline && g.Dest.Bottom() > layout.Lines[l].Top)
                left = std::min(left, g.Dest.X);
        // The indent covers the first line too, where the words start after the sprite. The last
        // line is "after", which follows the closing tag and must be back at the edge.
        if (l < last) {
            EXPECT_GE(left, 40.0f) << "line " << l;
        } else {
            EXPECT_LT(left, 10.0f) << "after </indent>";
        }
    }
}

// Walks the caret through the text in source order and expects it to move right in Latin and left
// in Hebrew. Then it goes the other way, from a point back to the offset.
TEST(TextCaret, PositionsFollowTheReadingDirection) {
    for (const bool rtl : {false, true}) {
        const std::string text =
            rtl ? "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D" : "Hello, world";
        TextStyle style = Style();
        style.RichText = false;
        const TextLayout layout = Shared().Layout(text, style, UNBOUNDED, UNBOUNDED);
        // Offsets at which the caret may stand. Stepping byte by byte would land inside the
        // two-byte Hebrew letters, where the caret has no place of its own.
        std::vector<uint32_t> boundaries;
        DecodeUtf8(text, &boundaries);
        float previous = layout.CaretX(0);
        for (size_t k = 1; k < boundaries.size(); ++k) {
            const uint32_t i = boundaries[k];
            const float x = layout.CaretX(i);
            if (rtl) {
                EXPECT_LT(x, previous) << "index " << i;
            } else {
                EXPECT_GT(x, previous) << "index " << i;
            }
            previous = x;
        }
        // A click 0.4 pixels to the right of a caret must still choose that caret, so converting
        // an offset to a position and back loses nothing. The 5 is a height within the first line.
        for (const uint32_t i : boundaries)
            EXPECT_EQ(layout.IndexAtPoint(layout.CaretX(i) + 0.4f, 5), i) << "rtl " << rtl;
    }
    // Typed tags are text in an input field; the caret counts their bytes.
    TextStyle plain = Style();
    plain.RichText = false;
    const TextLayout typed = Shared().Layout("<b>x", plain, UNBOUNDED, UNBOUNDED);
    // With markup off, "<b>" is three visible characters, so the caret moves on when it passes the
    // ">" at offset 2.
    EXPECT_GT(typed.CaretX(3), typed.CaretX(2));
    // Lines: the caret after a break is on the next line, and clicks far away clamp to line ends.
    const TextLayout two = Shared().Layout("ab\ncd", plain, UNBOUNDED, UNBOUNDED);
    // The break is at 2, "cd" at 3 and 4, and the text ends at 5. Offset 2 is still before the
    // break on the first line, and 3 is after it on the second.
    EXPECT_EQ(two.CaretAt(3).Line, 1u);
    EXPECT_EQ(two.CaretAt(2).Line, 0u);
    EXPECT_EQ(two.IndexAtPoint(1000, two.Lines[1].Top + 2), 5u);
    EXPECT_EQ(two.IndexAtPoint(-50, two.Lines[1].Top + 2), 3u);
    // A click far right of the first line stops at 2, before the break. Offset 3 would put the
    // caret on the next line.
    EXPECT_EQ(two.IndexAtPoint(1000, 2), 2u);
    const TextLayout trailing = Shared().Layout("ab\n", plain, UNBOUNDED, UNBOUNDED);
    // Offset 3 is the end of the text and belongs to the empty line that the break opens, where
    // the next typed letter will appear.
    EXPECT_EQ(trailing.CaretAt(3).Line, 1u);
    // A trailing space typed into a field moves the caret.
    const TextLayout spaced = Shared().Layout("ab ", plain, UNBOUNDED, UNBOUNDED);
    EXPECT_GT(spaced.CaretX(3), spaced.CaretX(2));
    // Selecting across a direction change gives a rectangle per visual stretch.
    const TextLayout mixed = Shared().Layout("ab \xD7\x90\xD7\x91 cd", plain, UNBOUNDED, UNBOUNDED);
    EXPECT_EQ(mixed.SelectionRects(0, 2).size(), 1u);
    // The range begins at the "b" and ends among the Hebrew letters, which start at 3, so it
    // crosses from one direction into the other.
    EXPECT_EQ(mixed.SelectionRects(1, 6).size(), 2u);
}

// Lays out one text several times and compares the engine's counters after each step. The steps
// build on each other, so their order matters, and a fresh engine ensures that the first layout
// really does the work.
TEST(TextAtlas, WarmLayoutRasterisesAndShapesNothing) {
    TextLayoutEngine engine;
    ASSERT_EQ(engine.LoadDefaultFonts(std::filesystem::path(ORVANA_CONTENT_DIR) / "Fonts"), "");
    const std::string text =
        "<b>Momentum</b> p = m\xC2\xB7v and <i>energy</i> \xD8\xA7\xD9\x84\xD8\xB7\xD8\xA7\xD9\x82\xD8\xA9";
    const TextLayout first = engine.Layout(text, Style(), 200, UNBOUNDED);
    const TextEngineStats cold = engine.Stats();
    EXPECT_GT(cold.GlyphsRasterised, 10u);
    ASSERT_EQ(engine.Atlas().PageCount(), 1u);
    AtlasPage& page = engine.Atlas().Page(0);
    EXPECT_TRUE(page.IsDirty());
    // Clearing the mark, as a renderer does after uploading the page, makes a later write visible:
    // any new glyph on this page would set it again.
    page.ClearDirty();
    const uint64_t version = page.Version;

    const TextLayout second = engine.Layout(text, Style(), 200, UNBOUNDED);
    const TextEngineStats warm = engine.Stats();
    EXPECT_EQ(warm.GlyphsRasterised, cold.GlyphsRasterised);
    // The second layout must take its pieces from the caches: no glyph drawn, none shaped, and the
    // page's pixels and version untouched.
    EXPECT_EQ(warm.ShapeCalls, cold.ShapeCalls);
    EXPECT_GT(warm.ItemizeCacheHits, cold.ItemizeCacheHits);
    EXPECT_FALSE(page.IsDirty());
    EXPECT_EQ(page.Version, version);
    // Equal counts are required before the loop reads both lists by the same index.
    ASSERT_EQ(second.Glyphs.size(), first.Glyphs.size());
    for (size_t i = 0; i < first.Glyphs.size(); ++i)
        EXPECT_EQ(second.Glyphs[i].Source, first.Glyphs[i].Source);
    // Another width and another colour reuse the pieces but place and paint anew.
    TextStyle blue = Style();
    blue.Color = {0, 0, 1, 1};
    const TextLayout narrow = engine.Layout(text, blue, 90, UNBOUNDED);
    EXPECT_GT(narrow.Lines.size(), second.Lines.size());
    EXPECT_EQ(narrow.Glyphs[0].Color, blue.Color);
    // Still the count of the first layout: neither width nor colour is part of what shaping
    // depends on.
    EXPECT_EQ(engine.Stats().ShapeCalls, cold.ShapeCalls);
    // A different text shapes only its new pieces (the Arabic word now followed by a space, and the
    // two new words); the others come from the shaping cache.
    engine.Layout(text + " Momentum again", Style(), 200, UNBOUNDED);
    EXPECT_EQ(engine.Stats().ShapeCalls, cold.ShapeCalls + 3);
    EXPECT_GE(engine.Stats().ShapeCacheHits, warm.ShapeCacheHits + 5);
    // A new size is new glyphs.
    engine.Layout(text, Style(30), 200, UNBOUNDED);
    // Going from size 20 to 30 needs new bitmaps. The same page is dirty again, so they found room
    // beside the old ones.
    EXPECT_GT(engine.Stats().GlyphsRasterised, cold.GlyphsRasterised);
    EXPECT_TRUE(page.IsDirty());
}

// Fills small pages with equal bitmaps and then looks each one up again. The lookups wait until
// all are in, so a later insertion that damaged an earlier one is noticed.
TEST(TextAtlas, PagesFillWithoutOverlap) {
    GlyphAtlas atlas(64);
    const std::vector<uint8_t> bitmap(10 * 12, 200);
    // Forty bitmaps of 10 by 12 cover 4800 pixels, while a page of 64 by 64 has 4096. At least a
    // second page is needed however well they are packed.
    for (uint32_t g = 0; g < 40; ++g)
        atlas.Insert({1, g}, 10, 12, bitmap.data(), 10, 0, 0);
    ASSERT_GT(atlas.PageCount(), 1u);
    std::vector<std::pair<uint32_t, IntRect>> placed;
    for (uint32_t g = 0; g < 40; ++g) {
        const AtlasGlyph* glyph = atlas.Find({1, g});
        ASSERT_NE(glyph, nullptr);
        const IntRect& r = glyph->Source;
        EXPECT_LE(r.X + r.Width, 64);
        EXPECT_LE(r.Y + r.Height, 64);
        for (const auto& [page, other] : placed) {
            // The same coordinates may be used again on another page, so only rectangles on one
            // page are compared. Two of them are apart if one ends before the other begins, across
            // or down.
            if (page == glyph->Page) {
                EXPECT_TRUE(r.X >= other.X + other.Width || other.X >= r.X + r.Width ||
                            r.Y >= other.Y + other.Height || other.Y >= r.Y + r.Height);
            }
        }
        placed.emplace_back(glyph->Page, r);
        // Pages store one byte per pixel in rows of 64, so the rectangle's first pixel is at Y *
        // 64 + X. It must hold the 200 of the bitmap.
        EXPECT_EQ(atlas.Page(glyph->Page).Pixels[size_t(r.Y) * 64 + size_t(r.X)], 200);
    }
    // A bitmap larger than a page is kept as blank rather than lost or crashing.
    const std::vector<uint8_t> huge(100 * 100, 1);
    // The glyph gets an entry with an empty rectangle, so a caller has something to look up and
    // simply draws nothing.
    EXPECT_TRUE(atlas.Insert({1, 999}, 100, 100, huge.data(), 100, 0, 0).Source.Empty());
}

// No exact result is expected from random input. The test checks rules that hold for any layout:
// at least one line, ascending offsets, valid line numbers, and carets and clicks that stay within
// the text.
TEST(TextRobustness, ArbitraryMarkupLaysOutConsistently) {
    // Fragments of tags, broken UTF-8, bidi text and breaks, glued at random.
    static const char* const FRAGMENTS[] = {"<b>",
                                            "</b>",
                                            "<i>",
                                            "</i",
                                            "<s>",
                                            "<color=#FF0000>",
                                            "</color>",
                                            "<size=300%>",
                                            "<size=1>",
                                            "</size>",
                                            "<sprite=2 tint=1>",
                                            "<indent=3em>",
                                            "</indent>",
                                            "<indent=90%>",
                                            "<br>",
                                            "\n",
                                            "\r\n",
                                            " ",
                                            "  ",
                                            "\t",
                                            "word",
                                            "Pneumonoultramicroscopic",
                                            "\xD8\xA8\xD8\xA8",
                                            "\xD7\x90\xD7\x91",
                                            "123",
                                            "(",
                                            ")",
                                            "\xFF",
                                            "\xE2\x80",
                                            "\xCC\x81",
                                            "<",
                                            ">",
                                            "\xE2\x80\x8F",
                                            "\xEF\xBF\xBC"};
    // The fixed seed gives the same 300 texts on every run, so a failure can be repeated. Adding a
    // draw or changing the fragments changes every text after it.
    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // Between 0 and 39 fragments. An empty text is among the possible inputs and must still
        // produce a line.
        for (unsigned k = 0, count = random() % 40; k < count; ++k)
            text += FRAGMENTS[random() % std::size(FRAGMENTS)];
        TextStyle style = Style(float(8 + random() % 30));
        // The remainders match the number of values in each enumeration. A value added to one of
        // them is not tried until its remainder is raised.
        style.HorizontalAlignment = EHorizontalAlignment(random() % 6);
        style.Direction = ETextDirection(random() % 3);
        style.RichText = random() % 4 != 0;
        // About one round in five is unbounded. The others run from 0 to 299, so widths too narrow
        // for a single letter occur as well.
        const float width = random() % 5 == 0 ? UNBOUNDED : float(random() % 300);
        const TextLayout layout = Shared().Layout(text, style, width, UNBOUNDED);
        ASSERT_FALSE(layout.Lines.empty()) << text;
        // Strictly ascending means that Chars follows the source order, even where the letters are
        // drawn from right to left, and that no offset appears twice.
        for (size_t c = 1; c < layout.Chars.size(); ++c)
            ASSERT_LT(layout.Chars[c - 1].Index, layout.Chars[c].Index) << text;
        for (const auto& c : layout.Chars) {
            ASSERT_LT(c.Line, layout.Lines.size());
            ASSERT_LE(c.Left, c.Right);
        }
        // Every byte offset is tried, also those inside a tag or a broken character, and the one
        // just past the end.
        for (uint32_t i = 0; i <= text.size(); ++i)
            ASSERT_LT(layout.CaretAt(i).Line, layout.Lines.size()) << text;
        // Both coordinates run from -50 to 349, so the points fall before, on and beyond the text.
        ASSERT_LE(layout.IndexAtPoint(float(random() % 400) - 50, float(random() % 400) - 50), text.size());
    }
}

// Paints four layouts into one picture that a person can look at. The test itself only asks for
// enough dark pixels and a written file.
TEST(TextPreview, RendersLegibleSample) {
    TextStyle style = Style(16);
    style.Color = {0.1f, 0.1f, 0.15f, 1};
    const std::string sample =
        "<size=28><b>Momentum</b></size>\nA body of mass <i>m</i> moving at <color=#C03020>velocity "
        "v</color> has "
        "momentum p = m\xC2\xB7v. <s>Energy is lost.</s> Energy is conserved.\n"
        "<color=#00A000><sprite=1 tint=1><indent=2em>At least eight characters and one digit, shown on a "
        "hanging "
        "indent</indent></color>\n"
        "\xD8\xA7\xD9\x84\xD8\xB2\xD8\xAE\xD9\x85 \xD9\x87\xD9\x88 \xD9\x83\xD8\xAA\xD9\x84\xD8\xA9 \xC3\x97 "
        "\xD8\xB3\xD8\xB1\xD8\xB9\xD8\xA9 (p = 42 kg\xC2\xB7m/s)\n"
        "\xD7\x94\xD7\xAA\xD7\xA0\xD7\xA2 \xD7\xA9\xD7\x9C \xD7\x92\xD7\x95\xD7\xA3 "
        "\xD7\xA9\xD7\x95\xD7\x95\xD7\x94 "
        "120 \xD7\x9E\xD7\xA1\xD7\x94 \xD7\x9B\xD7\xA4\xD7\x95\xD7\x9C "
        "\xD7\x9E\xD7\x94\xD7\x99\xD7\xA8\xD7\x95\xD7\xAA "
        "(SI)";
    const TextLayout layout = Shared().Layout(sample, style, 440, UNBOUNDED);
    TextStyle small = Style(11);
    const TextLayout tiny = Shared().Layout(
        "Small text at 11 px: the quick brown fox jumps over the lazy dog.", small, 440, UNBOUNDED);
    // A wrapped right-to-left paragraph aligned to its start, and a justified one.
    TextStyle start = Style(15);
    start.HorizontalAlignment = EHorizontalAlignment::Start;
    const TextLayout arabic = Shared().Layout(
        "\xD8\xA7\xD9\x84\xD8\xB2\xD8\xAE\xD9\x85 \xD9\x87\xD9\x88 \xD9\x83\xD8\xAA\xD9\x84\xD8\xA9 "
        "<color=#2050C0>\xD9\x85\xD8\xB6\xD8\xB1\xD9\x88\xD8\xA8\xD8\xA9</color> \xD9\x81\xD9\x8A "
        "\xD8\xB3\xD8\xB1\xD8\xB9\xD8\xA9 \xD8\xA7\xD9\x84\xD8\xAC\xD8\xB3\xD9\x85 \xD9\x88\xD9\x87\xD9\x88 "
        "\xD9\x83\xD9\x85\xD9\x8A\xD8\xA9 \xD9\x85\xD8\xAD\xD9\x81\xD9\x88\xD8\xB8\xD8\xA9 100 kg",
        start, 200, UNBOUNDED);
    TextStyle justified = Style(13);
    justified.HorizontalAlignment = EHorizontalAlignment::Justified;
    const TextLayout block = Shared().Layout(PARAGRAPH, justified, 200, UNBOUNDED);
    // Gaps of 10 separate the rows. With a first block 200 high and a second 15 high, the second
    // starts at 220 and this row at 245.
    const float rowTop = 30 + layout.Height + tiny.Height;
    // The width is the 440 of the text plus 10 on each side. The taller of the two blocks in the
    // last row decides the height, so the layouts must be finished before the image is made.
    Testing::Image image = Testing::MakeImage(460, int(rowTop + std::max(arabic.Height, block.Height)) + 10);
    Testing::Paint(image, layout, Shared().Atlas(), 10, 10);
    Testing::Paint(image, tiny, Shared().Atlas(), 10, 20 + layout.Height);
    Testing::Paint(image, arabic, Shared().Atlas(), 10, rowTop);
    // The Arabic block ends at 210 at most, and this one runs from 250 to 450, which keeps the
    // margin of 10.
    Testing::Paint(image, block, Shared().Atlas(), 250, rowTop);
    // Steps through the red byte of each four-byte pixel and counts those below 128. A blank
    // picture on a light ground would give none.
    size_t ink = 0;
    for (size_t i = 0; i < image.Rgba.size(); i += 4)
        ink += image.Rgba[i] < 128;
    EXPECT_GT(ink, 2000u);
    EXPECT_TRUE(Testing::WritePng(image, std::string(ORVANA_TEXT_PNG_DIR) + "/text-preview.png"));
}

} // namespace
} // namespace Orvana::Text

namespace Orvana::Text {
namespace {

// The glyphs drawn for the characters at source offsets [begin, end).
std::vector<GlyphQuad> GlyphsOf(const TextLayout& layout, uint32_t begin, uint32_t end) {
    // Empty when nothing is drawn for the range, as for a space, so callers check before taking
    // the first glyph. The glyphs keep the order of the layout and may lie on different lines.
    std::vector<GlyphQuad> out;
    for (const GlyphQuad& g : layout.Glyphs)
        if (g.Index >= begin && g.Index < end) out.push_back(g);
    return out;
}

TEST(TextSpans, UnderlinesAndLinksFollowTheirWordsAcrossLines) {
    const std::string text = "Read <u>this</u> and <link=ohm>Ohm's law of currents</link> here";
    TextLayout layout = Shared().Layout(text, Style(20), 160, INFINITY);
    ASSERT_GE(layout.Lines.size(), 2u);
    // The id is stored once, and the boxes refer to it by index. All parts of the wrapped link
    // therefore carry 0.
    ASSERT_EQ(layout.LinkIds, std::vector<std::string>{"ohm"});
    // "this" and the link are underlined below their baseline; the link wraps: a box per line.
    ASSERT_GE(layout.Underlines.size(), 3u);
    EXPECT_GT(layout.Underlines[0].Bounds.Y, layout.Lines[0].Baseline);
    EXPECT_GE(layout.Links.size(), 2u);
    for (const LinkBox& b : layout.Links)
        EXPECT_EQ(b.Link, 0);
    const LinkBox& first = layout.Links[0];
    // The point is two pixels inside the box and halfway down, clear of its edges.
    EXPECT_EQ(layout.LinkAt(first.Bounds.X + 2, first.Bounds.Y + first.Bounds.Height / 2), 0);
    auto readGlyphs = GlyphsOf(layout, 0, 4);
    ASSERT_FALSE(readGlyphs.empty());
    // Offsets 0 to 3 are the word "Read", outside the link, for which the answer is -1.
    EXPECT_EQ(layout.LinkAt(readGlyphs[0].Dest.X + 1, readGlyphs[0].Dest.Y + 1), -1)
        << "plain words are no link";
}

TEST(TextSpans, SubscriptsAndSuperscriptsAreSmallerAndShifted) {
    const std::string text = "x<sup>2</sup> H<sub>2</sub>O";
    TextLayout layout = Shared().Layout(text, Style(30), INFINITY, INFINITY);
    auto base = GlyphsOf(layout, 0, 1);
    auto sup = GlyphsOf(layout, 6, 7);
    // The opening tag is five bytes long, so the digit is at 15 + 5 = 20. The H stands directly
    // before the tag, at 20 - 6 = 14.
    const uint32_t subAt = uint32_t(text.find("<sub>") + 5);
    auto sub = GlyphsOf(layout, subAt, subAt + 1);
    auto h = GlyphsOf(layout, subAt - 6, subAt - 5);
    ASSERT_TRUE(!base.empty() && !sup.empty() && !sub.empty() && !h.empty());
    // The raised digit is compared with the full-size H, since a digit and a capital are about
    // equally tall at the same size.
    EXPECT_LT(sup[0].Dest.Height, h[0].Dest.Height) << "smaller";
    EXPECT_LT(sup[0].Dest.Bottom(), layout.Lines[0].Baseline - 5) << "raised off the baseline";
    EXPECT_GT(sub[0].Dest.Bottom(), layout.Lines[0].Baseline + 2) << "below the baseline";
}

TEST(TextSpans, ListItemsHangAfterTheirMarkAndParagraphsSpaceOut) {
    TextStyle style = Style(20);
    const std::string text =
        "<li>first item that is long enough to wrap onto another line</li>\n<li=2>second";
    TextLayout layout = Shared().Layout(text, style, 220, INFINITY);
    // At least two lines for the wrapped first item and one for the second.
    ASSERT_GE(layout.Lines.size(), 3u);
    // The bullet stands at the start; the item's second line lines up with its text, not the bullet.
    auto bullet = GlyphsOf(layout, 0, 4);
    ASSERT_FALSE(bullet.empty());
    // The mark has no character in the source. Its glyph is found under the offsets of the tag
    // "<li>", 0 to 3.
    EXPECT_LT(bullet[0].Dest.X, 10);
    const uint32_t firstWord = uint32_t(text.find("first"));
    auto f = GlyphsOf(layout, firstWord, firstWord + 1);
    ASSERT_FALSE(f.empty());
    EXPECT_NEAR(layout.Lines[1].X, f[0].Dest.X, 3);
    // Twenty pixels is one em at this size, so the wrapped line is clearly set in and not merely
    // level with the bullet.
    EXPECT_GE(layout.Lines[1].X, 20);
    // "2." numbers the second item.
    const uint32_t second = uint32_t(text.find("<li=2>"));
    bool numbered = false;
    // It is enough that some character carries the offset of the second item's tag, which shows
    // that its mark was laid out.
    for (const auto& c : layout.Chars)
        numbered |= c.Index == second;
    EXPECT_TRUE(numbered);

    // Paragraph spacing adds to the gap between paragraphs only.
    const std::string paras = "one\ntwo";
    TextLayout plain = Shared().Layout(paras, style, INFINITY, INFINITY);
    style.ParagraphSpacing = 12;
    TextLayout spaced = Shared().Layout(paras, style, INFINITY, INFINITY);
    ASSERT_EQ(spaced.Lines.size(), 2u);
    // The second paragraph moves down by the 12 pixels, while the first stays where it was:
    // nothing is added above the first one.
    EXPECT_NEAR(spaced.Lines[1].Top - plain.Lines[1].Top, 12, 0.5f);
    EXPECT_EQ(spaced.Lines[0].Top, plain.Lines[0].Top);
}

TEST(TextSpans, EllipsisEndsTextThatIsCutOff) {
    TextStyle style = Style(20);
    style.Ellipsis = true;
    style.Overflow = EOverflow::Truncate;
    // The cases run out of room in different ways: the first by height while wrapping, the second
    // by width on a single line with no limit in height.
    struct Case {
        const char* name;
        bool wrap;
        float width, height;
    } cases[] = {{"two lines of a longer text", true, 200, 55},
                 {"one line too narrow", false, 150, INFINITY}};
    const std::string text = "Energy is neither created nor destroyed, only changed from one form to another";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        style.Wrap = c.wrap;
        TextLayout layout = Shared().Layout(text, style, c.width, c.height);
        EXPECT_TRUE(layout.Ellipsized);
        // The limit applies with the ellipsis included, so enough of the text must be dropped to
        // make room for it.
        EXPECT_LE(layout.Width, c.width + 0.5f);
        ASSERT_FALSE(layout.Chars.empty());
        // The last character laid out is the ellipsis, at the end of the last line.
        EXPECT_EQ(layout.Chars.back().Line, layout.Lines.size() - 1);
    }
    // Text that fits is left alone.
    style.Wrap = true;
    // The style still asks for truncation and an ellipsis, so only the room available decides that
    // none is added.
    TextLayout fits = Shared().Layout("Short", style, 200, 55);
    EXPECT_FALSE(fits.Ellipsized);
}

} // namespace
} // namespace Orvana::Text
