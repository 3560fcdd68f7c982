#pragma once
// A laid-out formula: glyph quads from the glyph atlas and filled rectangles (fraction bars,
// radical overbars, rules), in pixels relative to the formula's origin: the left end of its
// baseline, x right, y down. Valid until the atlas it refers to is cleared (AtlasGeneration).
#include "Orvana/Math/ParseError.h"
#include "Orvana/Render/RenderTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Orvana::Math {

struct FormulaGlyph {
    uint32_t Page = 0;   // atlas page
    Render::Rect Source; // in the page
    Render::Rect Dest;   // relative to the origin
    Render::Color Color;
};

struct FormulaRule {
    Render::Rect Bounds; // relative to the origin
    Render::Color Color;
};

struct FormulaLayout {
    float Width = 0;  // advance width
    float Height = 0; // above the baseline
    float Depth = 0;  // below the baseline
    Render::Rect Ink; // the union of everything drawn, relative to the origin; empty when blank
    std::vector<FormulaGlyph> Glyphs;
    std::vector<FormulaRule> Rules;
    std::optional<ParseError> Error; // set when the source did not parse; it is then drawn as text
    uint64_t AtlasGeneration = 0;

    bool Ok() const { return !Error; }
};

} // namespace Orvana::Math
