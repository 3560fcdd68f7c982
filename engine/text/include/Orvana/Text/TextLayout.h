#pragma once
// The result of laying a text out in a label's rectangle: what to draw, and where characters are
// for carets and selections. Coordinates are pixels relative to the label's top-left corner, y down.
// Text positions ("index") are byte offsets into the source string the layout was made from; a
// layout stays valid until the atlas it refers to is cleared.

#include "Orvana/Text/TextStyle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvana::Text {

struct GlyphQuad {
    uint32_t Page = 0; // atlas page
    Rect Source;       // in the page, pixels
    Rect Dest;
    TextColor Color;
    uint32_t Index = 0; // source offset of the character the glyph was shaped from
    uint32_t Glyph = 0; // glyph id in its face
};

struct SpriteQuad {
    int SpriteIndex = 0;
    Rect Dest;
    std::optional<TextColor> Tint; // absent: draw the sprite's own colours
    uint32_t Index = 0;
};

struct StrikeLine {
    Rect Bounds;
    TextColor Color;
};

// The place of a <link=ID> on one line (a link that wraps has one box per line).
struct LinkBox {
    int Link = 0; // index into the text's link ids
    Rect Bounds;
};

struct LineInfo {
    float Top = 0.0f;
    float Baseline = 0.0f;
    float Ascent = 0.0f;         // above the baseline
    float Descent = 0.0f;        // below the baseline, positive
    float Height = 0.0f;         // distance to the next line's top
    float X = 0.0f;              // left edge of the content
    float Width = 0.0f;          // content width, trailing spaces excluded
    uint32_t Begin = 0, End = 0; // source range, the line's break characters included
    bool RightToLeft = false;    // the paragraph's direction
};

class TextLayout {
public:
    std::vector<LineInfo> Lines;
    std::vector<GlyphQuad> Glyphs;
    std::vector<SpriteQuad> Sprites;
    std::vector<StrikeLine> Strikes;
    std::vector<StrikeLine> Underlines;
    std::vector<LinkBox> Links;
    std::vector<std::string> LinkIds; // of the laid-out text, by index
    // The link at a point (pixels from the label's top-left), or -1.
    int LinkAt(float x, float y) const;
    bool Ellipsized = false; // the end was replaced by "…"
    float Width = 0.0f;      // widest line, start indent included
    float Height = 0.0f;     // from the first line's top to the last line's bottom
    bool Truncated = false;
    uint64_t AtlasGeneration = 0; // the atlas's generation the quads refer to; lay out again when it moved

    // Where a caret before the character at `index` stands (its leading edge: left in left-to-right
    // runs, right in right-to-left ones). At a line's end it follows the last character.
    struct Caret {
        float X = 0.0f;
        uint32_t Line = 0;
    };
    Caret CaretAt(uint32_t index) const;
    float CaretX(uint32_t index) const { return CaretAt(index).X; }
    // The caret position nearest to a point.
    uint32_t IndexAtPoint(float x, float y) const;
    // Rectangles covering the characters in [begin, end) (several where bidi splits them).
    std::vector<Rect> SelectionRects(uint32_t begin, uint32_t end) const;

    // One entry per laid-out character, for the caret helpers.
    struct CharBox {
        uint32_t Index = 0; // source offset
        uint32_t Line = 0;
        float Left = 0.0f, Right = 0.0f;
        bool RightToLeft = false;
    };
    std::vector<CharBox> Chars; // in logical order
    uint32_t SourceSize = 0;
};

} // namespace Orvana::Text
