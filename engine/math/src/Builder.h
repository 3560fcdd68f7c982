#pragma once
// Turns a parsed formula into positioned glyphs and rules: atoms build boxes (width, height,
// depth), lists space their atoms by kind, and each construction follows the rule of TeX's
// Appendix G it names, with the font's MATH constants in place of TeX's font parameters.
#include "MathAst.h"
#include "MathFont.h"

#include <algorithm>
#include <vector>

namespace Orvana::Math {

// Internal coordinates are pixels, y up from the baseline.
struct GlyphItem {
    uint32_t Glyph = 0;
    float Size = 0; // pixels per em
    float X = 0, Y = 0;
    uint16_t Color = 0;
};

struct RuleItem {
    float X = 0, Y = 0, Width = 0, Height = 0; // Y: bottom edge
    uint16_t Color = 0;
};

struct Box {
    float Width = 0, Height = 0, Depth = 0;
    float Italic = 0;                        // italic correction, included in Width
    float TopAccent = 0;                     // where an accent centres, for a single glyph
    uint32_t G0 = 0, G1 = 0, R0 = 0, R1 = 0; // items, relative to the box's origin
    bool SingleGlyph = false;
};

struct Style {
    uint8_t Level = STYLE_D;
    bool Cramped = false;
};

class Builder {
public:
    explicit Builder(MathFont& font) : _font(font) {}

    // Lays out the tree (or, with a null tree, the text as an error line) into Glyphs and Rules.
    Box Build(const Ast& ast, float pixelsPerEm, bool display);
    Box BuildText(const std::vector<char32_t>& text, float pixelsPerEm);

    std::vector<GlyphItem> Glyphs;
    std::vector<RuleItem> Rules;
    std::vector<Render::Color> Colors; // index 0: the formula's colour
    char32_t FirstMissing = 0;         // the first character the font has no glyph for

private:
    struct Placed {
        Box B;
        int8_t Atom = -1;    // EAtom, or -1 for glue (spaces) that takes no part in spacing
        int32_t Middle = -1; // a \middle delimiter still to be made
        int32_t Column = 0;  // of an array cell
    };

    Box Node(int32_t index, Style s);
    Box List(int32_t first, Style s, bool afterOrd = false);
    Box Char(const struct Node& n, Style s);
    Box Glyph(uint32_t glyph, Style s);
    Box Text(uint32_t begin, uint32_t end, EFont font, Style s);
    Box Fraction(const struct Node& n, Style s);
    Box Radical(const struct Node& n, Style s);
    Box Scripts(const struct Node& n, Style s);
    Box Limits(Box base, int32_t sub, int32_t sup, Style s, bool stretchStack);
    Box BigOperator(const struct Node& n, Style s);
    Box Delimited(const struct Node& n, Style s);
    Box Delimiter(char32_t code, float height, float depth, Style s);
    Box FixedDelimiter(const struct Node& n, Style s);
    Box Accent(const struct Node& n, Style s);
    Box Bar(const struct Node& n, Style s, bool over);
    Box Brace(const struct Node& n, Style s);
    Box Boxed(const struct Node& n, Style s);
    Box Colored(const struct Node& n, Style s);
    Box Array(const struct Node& n, Style s);
    Box Empty() const;
    Box Kern(float width) const;

    int8_t AtomOf(int32_t index) const;
    void Move(const Box& b, float dx, float dy);
    Box Join(const Box& first) const; // a box over everything added since first began
    void AddRule(float x, float y, float w, float h);
    void AddGlyph(uint32_t glyph, float size, float x, float y);

    float Scale(Style s) const;                                       // pixels per font unit
    float Em(Style s) const { return Scale(s) * _font.UnitsPerEm(); } // pixels per em
    float K(hb_ot_math_constant_t c, Style s) const { return _font.Constant(c) * Scale(s); }
    static Style Sup(Style s) { return {uint8_t(s.Level < STYLE_S ? STYLE_S : STYLE_SS), s.Cramped}; }
    static Style Sub(Style s) { return {Sup(s).Level, true}; }
    static Style Num(Style s) { return {uint8_t(std::min<int>(s.Level + 1, STYLE_SS)), s.Cramped}; }
    static Style Den(Style s) { return {Num(s).Level, true}; }
    static Style Cramp(Style s) { return {s.Level, true}; }

    MathFont& _font;
    const Ast* _ast = nullptr;
    float _ppem = 40;
    uint16_t _color = 0;
    std::vector<Placed> _stack; // children of the lists being laid out
    std::vector<StretchPart> _parts;
};

} // namespace Orvana::Math
