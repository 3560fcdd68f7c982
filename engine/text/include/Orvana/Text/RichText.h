#pragma once
// Rich-text markup parsed into logical text plus attribute spans.
//
// Tags (case-insensitive): <color=#RRGGBB> <color=#RRGGBBAA> <color=name> (see THEME_ACCENT) </color>, <b>
// </b>, <i> </i>, <s> </s> (strikethrough), <size=N> <size=Npx> <size=N%> </size>, <sprite=N> <sprite=N
// tint=1>, <indent=Nem> <indent=Npx> <indent=N%> </indent>, <br>, <u> </u> (underline), <link=ID> </link>
// (underlined, clickable: TextLayout::Links), <sub> </sub> and <sup> </sup> (smaller, lowered or
// raised), <li> and <li=N> (a list item: a bullet or "N." before it, its lines hanging after the
// mark until </li> or the paragraph's end). A tag that is unknown or malformed stays in the text as
// typed; a closing tag with nothing open is dropped.

#include "Orvana/Text/TextStyle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvana::Text {

// <color=accent>, <color=good> and <color=bad> name the theme's colours, not fixed ones: the text
// carries these marks and whoever draws it puts the colours in force (the UI kit: its UIPalette), so
// the words stay readable in every theme.
inline constexpr TextColor THEME_ACCENT{-1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr TextColor THEME_GOOD{-2.0f, 0.0f, 0.0f, 1.0f};
inline constexpr TextColor THEME_BAD{-3.0f, 0.0f, 0.0f, 1.0f};

// Code point that stands for an inline sprite in RichText::Text.
inline constexpr char32_t SPRITE_CHAR = U'\uFFFC';

// Attributes of a stretch of text on top of the label's TextStyle.
struct RichSpan {
    uint32_t Begin = 0, End = 0; // indices into RichText::Text
    bool Bold = false;           // added to the style's own flags
    bool Italic = false;
    bool Strikethrough = false;
    std::optional<TextColor> Color; // replaces the style's colour
    bool ColorAlpha = false;        // Color's alpha was given (#RRGGBBAA); else the style's alpha holds,
                                    // so fading a label fades its coloured words too
    float SizePixels = 0.0f;        // > 0: absolute size
    float SizePercent = 0.0f;       // > 0: percent of the style's size (used when SizePixels is 0)
    bool Underline = false;
    int Link = -1;  // index into RichText::LinkIds, -1 none
    int Script = 0; // 1 superscript, -1 subscript
    friend bool operator==(const RichSpan&, const RichSpan&) = default;
};

struct RichSprite {
    uint32_t Position = 0; // index of its SPRITE_CHAR in RichText::Text
    int Index = 0;         // into the caller's sprite sheet
    bool Tint = false;     // multiply by the text colour in force
    friend bool operator==(const RichSprite&, const RichSprite&) = default;
};

enum class EIndentUnit { Pixels, Em, Percent };

// From Position on, text starts at least Amount from the paragraph's start edge, on this line and on
// every following line, until the next mark (</indent> is a mark with Amount 0).
struct RichIndent {
    uint32_t Position = 0;
    float Amount = 0.0f;
    EIndentUnit Unit = EIndentUnit::Pixels;
    friend bool operator==(const RichIndent&, const RichIndent&) = default;
};

class RichText {
public:
    // Parses markup. Never fails: anything that is not a tag is text.
    static RichText Parse(std::string_view utf8);
    // The text as typed, tags included, for input fields.
    static RichText Plain(std::string_view utf8);

    std::u32string Text;                 // logical order; '\n' for line breaks, SPRITE_CHAR for sprites
    std::vector<uint32_t> SourceOffsets; // byte offset in the source of each Text index, plus the end
    std::vector<RichSpan> Spans;         // cover Text without gaps, in order
    std::vector<RichSprite> Sprites;     // by position
    std::vector<RichIndent> Indents;     // by position
    std::vector<std::string> LinkIds;    // the ID of each <link=ID>, by first appearance
    size_t SourceSize = 0;

    // The span that holds Text index i.
    const RichSpan& SpanAt(uint32_t i) const;
};

// Text of a UTF-8 string as code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8, std::vector<uint32_t>* offsets = nullptr);
std::string EncodeUtf8(std::u32string_view text);

} // namespace Orvana::Text
