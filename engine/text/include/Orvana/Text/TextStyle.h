#pragma once
// Plain value types shared by the text layer: colours, rectangles and the style a label lays out with.

#include <cstdint>
#include <string>

namespace Orvana::Text {

// Straight (not premultiplied) colour, each channel 0..1.
struct TextColor {
    float R = 0.0f, G = 0.0f, B = 0.0f, A = 1.0f;
    friend bool operator==(const TextColor&, const TextColor&) = default;
};

// Axis-aligned rectangle in pixels; y grows downwards.
struct Rect {
    float X = 0.0f, Y = 0.0f, Width = 0.0f, Height = 0.0f;
    float Right() const { return X + Width; }
    float Bottom() const { return Y + Height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class EHorizontalAlignment {
    Left,
    Center,
    Right,
    Justified, // every wrapped line but a paragraph's last is stretched to the width
    Start,     // left for a left-to-right paragraph, right for a right-to-left one
    End,
};

enum class EVerticalAlignment { Top, Middle, Bottom };

// Base direction of each paragraph; Auto takes it from the paragraph's first strong character.
enum class ETextDirection { Auto, LeftToRight, RightToLeft };

// What happens to lines below the label's height.
enum class EOverflow {
    Overflow, // kept, drawn outside the rectangle
    Truncate, // dropped; TextLayout::Truncated tells
};

struct TextStyle {
    std::string Family = "Sans";
    float Size = 20.0f; // pixels per em
    bool Bold = false;
    bool Italic = false;
    bool Strikethrough = false;
    TextColor Color{0.0f, 0.0f, 0.0f, 1.0f};
    EHorizontalAlignment HorizontalAlignment = EHorizontalAlignment::Left;
    EVerticalAlignment VerticalAlignment = EVerticalAlignment::Top;
    ETextDirection Direction = ETextDirection::Auto;
    bool Wrap = true;
    EOverflow Overflow = EOverflow::Overflow;
    float LineSpacing = 1.0f;      // multiple of the font's line height
    float ParagraphSpacing = 0.0f; // extra pixels between paragraphs
    // A text cut off (by the height, or a single line by the width) ends in "…" where it stops.
    bool Ellipsis = false;
    bool RichText = true; // false: tags are shown as typed (input fields)
    std::string Language; // BCP 47 tag handed to the shaper and line breaker; empty = none
};

} // namespace Orvana::Text
