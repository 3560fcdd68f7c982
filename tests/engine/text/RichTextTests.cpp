/*
 * Pins down how rich text markup turns into visible text, style spans, sprites, indents and
 * offsets back to the source. The parameterised cases look at the visible text alone, including
 * markup that has to stay as typed. The later tests parse longer strings, check the visible text
 * first where they go on to index into it, and then compare attributes by character position. A
 * position counts decoded characters, not UTF-8 bytes, whereas source offsets count bytes.
 */
#include "Orvana/Text/RichText.h"

#include <gtest/gtest.h>

namespace Orvana::Text {
namespace {

std::string Visible(const RichText& rt) {
    return EncodeUtf8(rt.Text);
}

struct ParseCase {
    const char* Input;
    const char* Visible;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, ShowsTheTextThatIsNotMarkup) {
    EXPECT_EQ(Visible(RichText::Parse(GetParam().Input)), GetParam().Visible)
        << "input: " << GetParam().Input;
}

// A sprite shows as the object replacement character, EF BF BC in UTF-8, and an invalid byte as
// the replacement character, EF BF BD. CR LF, a lone CR and the line separator E2 80 A8 each
// become one newline; that literal is split before "d" because the hex escape would otherwise take
// it as another digit. A rejected opening tag opens nothing, so its closing tag is dropped as a
// stray: "<color=#GG0000>r</color>" shows "<color=#GG0000>r". In "<<b>x</b>" the first bracket is
// plain text and the tag after it still counts.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(
        ParseCase{"plain text", "plain text"}, ParseCase{"<b>bold</b> x", "bold x"},
        ParseCase{"<B>X</B>", "X"}, ParseCase{"<i>it</i><s>st</s>", "itst"},
        ParseCase{"<color=#FF0000>r</color>", "r"}, ParseCase{"<color=#ff000080>r</color>", "r"},
        ParseCase{"<color=\"#00FF00\">g</color>", "g"}, ParseCase{"<color=red>r</color>", "r"},
        ParseCase{"<size=150%>t</size><size=12px>u</size><size=9>v</size>", "tuv"},
        ParseCase{"x<br>y<br/>z", "x\ny\nz"},
        ParseCase{"a\r\nb\rc\xE2\x80\xA8"
                  "d",
                  "a\nb\nc\nd"},
        ParseCase{"<sprite=1 tint=1>ok", "\xEF\xBF\xBCok"}, ParseCase{"<sprite index=3>", "\xEF\xBF\xBC"},
        ParseCase{"<indent=2em>t</indent>", "t"}, ParseCase{"<indent=12px>t<indent=5%>u", "tu"},
        ParseCase{"<color=#00FF00><sprite=1 tint=1><indent=2em>Text</indent></color>", "\xEF\xBF\xBCText"},
        // A closing tag with nothing open is dropped.
        ParseCase{"</b>stray</color>", "stray"},
        // Unknown and malformed tags stay as typed.
        ParseCase{"<unknown>x</unknown>", "<unknown>x</unknown>"}, ParseCase{"a < b > c", "a < b > c"},
        ParseCase{"1 <2 and 3> 2", "1 <2 and 3> 2"}, ParseCase{"<b", "<b"}, ParseCase{"x <", "x <"},
        ParseCase{"<color=#GG0000>r</color>", "<color=#GG0000>r"},
        ParseCase{"<color=#12345>r", "<color=#12345>r"}, ParseCase{"<color>r", "<color>r"},
        ParseCase{"<b=1>x", "<b=1>x"}, ParseCase{"<size=0>x", "<size=0>x"},
        ParseCase{"<size=big>x", "<size=big>x"}, ParseCase{"<sprite=-1>", "<sprite=-1>"},
        ParseCase{"<sprite=a>", "<sprite=a>"}, ParseCase{"<sprite=1 tint=yes>", "<sprite=1 tint=yes>"},
        ParseCase{"<indent=abc>t", "<indent=abc>t"}, ParseCase{"<color=\"#FF0000>r", "<color=\"#FF0000>r"},
        ParseCase{"<<b>x</b>", "<x"}, ParseCase{"<br x=1>", "<br x=1>"},
        ParseCase{"bad \xFF byte", "bad \xEF\xBF\xBD byte"}));

TEST(RichText, SpansCarryNestedAttributes) {
    const RichText rt =
        RichText::Parse("a<b>b<i>c</b>d</i>e<color=#FF0000>r<color=#0000FF80>u</color>R</color>n");
    // The loop below indexes the expected table by text position, so a different length must stop
    // the test here.
    ASSERT_EQ(Visible(rt), "abcderuRn");
    struct Expect {
        char Char;
        bool Bold, Italic;
        std::optional<TextColor> Color;
    };
    const TextColor red{1, 0, 0, 1};
    const TextColor blue{0, 0, 1, 128.0f / 255.0f};
    // The tags overlap on purpose: </b> closes bold while <i> is still open, so c is bold and
    // italic but d is italic alone. Colours nest, so closing the inner one returns R to red
    // instead of clearing the colour.
    const Expect expected[] = {{'a', false, false, {}},   {'b', true, false, {}},   {'c', true, true, {}},
                               {'d', false, true, {}},    {'e', false, false, {}},  {'r', false, false, red},
                               {'u', false, false, blue}, {'R', false, false, red}, {'n', false, false, {}}};
    for (uint32_t i = 0; i < rt.Text.size(); ++i) {
        const RichSpan& s = rt.SpanAt(i);
        EXPECT_EQ(s.Bold, expected[i].Bold) << expected[i].Char;
        EXPECT_EQ(s.Italic, expected[i].Italic) << expected[i].Char;
        EXPECT_EQ(s.Color, expected[i].Color) << expected[i].Char;
        // Just u sits under a colour written with eight digits; red has six and does not set the
        // flag, though its alpha is 1.
        EXPECT_EQ(s.ColorAlpha, expected[i].Char == 'u') << expected[i].Char;
    }
    // Spans are contiguous and merged where nothing changes.
    for (size_t k = 1; k < rt.Spans.size(); ++k)
        EXPECT_EQ(rt.Spans[k].Begin, rt.Spans[k - 1].End);
    EXPECT_EQ(rt.Spans.back().End, rt.Text.size());
}

TEST(RichText, SizesSpritesAndIndents) {
    const RichText rt = RichText::Parse("<size=30>x</size><size=50%>y</size><s><sprite=2 tint=1></s>"
                                        "<sprite=0><indent=2em>z</indent>w<indent=8px>v");
    ASSERT_EQ(Visible(rt), "xy\xEF\xBF\xBC\xEF\xBF\xBCzwv");
    // A bare number is a size in pixels, while a percent sign fills the separate percent field.
    EXPECT_EQ(rt.SpanAt(0).SizePixels, 30.0f);
    EXPECT_EQ(rt.SpanAt(1).SizePercent, 50.0f);
    EXPECT_TRUE(rt.SpanAt(2).Strikethrough);
    ASSERT_EQ(rt.Sprites.size(), 2u);
    // The fields are text position, sprite index and tint. Sprites take up a position each, so x
    // and y are 0 and 1, the sprites 2 and 3, and z, w and v follow at 4 to 6.
    EXPECT_EQ(rt.Sprites[0], (RichSprite{2, 2, true}));
    EXPECT_EQ(rt.Sprites[1], (RichSprite{3, 0, false}));
    ASSERT_EQ(rt.Indents.size(), 3u);
    EXPECT_EQ(rt.Indents[0], (RichIndent{4, 2.0f, EIndentUnit::Em}));
    // Closing an indent records a change back to zero at the next character, w. The last indent is
    // never closed, so it adds a single entry and the total is three.
    EXPECT_EQ(rt.Indents[1], (RichIndent{5, 0.0f, EIndentUnit::Pixels}));
    EXPECT_EQ(rt.Indents[2], (RichIndent{6, 8.0f, EIndentUnit::Pixels}));
}

TEST(RichText, SourceOffsetsPointIntoTheMarkup) {
    // "<b>" is 3 bytes, "é" 2, "</b>" 4, then "x"; a sprite maps to its tag.
    const RichText rt = RichText::Parse("<b>\xC3\xA9</b>x<sprite=1>");
    // One offset per character plus a final one for the end of the source: é starts at byte 3, x
    // at 9 after the closing tag, the sprite tag at 10, and the input ends at 20.
    EXPECT_EQ(rt.SourceOffsets, (std::vector<uint32_t>{3, 9, 10, 20}));
    const RichText plain = RichText::Plain("<b>\xC3\xA9\r\nx");
    EXPECT_EQ(Visible(plain), "<b>\xC3\xA9\nx");
    // Plain keeps the tag as text, so its three characters map to 0, 1 and 2. The newline made
    // from CR LF maps to the LF at byte 6, not the CR at 5.
    EXPECT_EQ(plain.SourceOffsets, (std::vector<uint32_t>{0, 1, 2, 3, 6, 7, 8}));
}

} // namespace
} // namespace Orvana::Text
