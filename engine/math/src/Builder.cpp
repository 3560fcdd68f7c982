/*
 * Lays a parsed formula out as positioned glyphs and rules, with y pointing up from the baseline.
 * Node picks a method for each tree node; that method lays its children out at the origin,
 * appending to the shared Glyphs and Rules, and gets back boxes holding index ranges and metrics.
 * Move then shifts a range into place, and Join covers everything appended since a starting box,
 * so the order of appending decides what belongs to a box. _stack is shared by nested lists, each
 * popping back to its own base, while _parts is scratch that the next stretch overwrites.
 */
#include "Builder.h"

#include <algorithm>
#include <cmath>

namespace Orvana::Math {

namespace {

using C = hb_ot_math_constant_t;

// Spacing between neighbouring atoms in mu (TeX's table, The TeXbook chapter 18): rows are the
// left atom, columns the right one; negative entries apply only in display and text style.
constexpr int8_t SPACING[8][8] = {
    //  Ord Op  Bin Rel Open Close Punct Inner
    {0, 3, -4, -5, 0, 0, 0, -3},     // Ord
    {3, 3, 0, -5, 0, 0, 0, -3},      // Op
    {-4, -4, 0, 0, -4, 0, 0, -4},    // Bin
    {-5, -5, 0, 0, -5, 0, 0, -5},    // Rel
    {0, 0, 0, 0, 0, 0, 0, 0},        // Open
    {0, 3, -4, -5, 0, 0, 0, -3},     // Close
    {-3, -3, 0, -3, -3, -3, -3, -3}, // Punct
    {-3, 3, -4, -5, -3, 0, -3, -3},  // Inner
};

// Also the blank on each side of a fraction, and the space that ends a cases block in place of a
// closing delimiter.
constexpr float NULL_DELIMITER = 0.12f; // \nulldelimiterspace, em
constexpr float DELIMITER_FACTOR = 0.901f;
constexpr float DELIMITER_SHORTFALL = 0.5f; // em
constexpr float SPACE_SCRIPT = 0.05f;       // \scriptspace, em

// Accent branches on this: these marks are placed by attachment point, other codes are stretched
// over the body like an arrow.
bool IsCombiningAccent(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x20D0 && c <= 0x20FF);
}

// Math alphanumeric alphabets (Unicode's block 1D400), for the alphabet a character is set in.
char32_t MapLatin(char32_t c, char32_t upper, char32_t lower) {
    // Letters run in alphabetical order from each start: 'C' with upper 0x1D434 gives 0x1D436.
    // Whatever is not upper case takes the lower-case formula, so callers must pass ASCII letters.
    if (c >= 'A' && c <= 'Z') return upper + (c - 'A');
    return lower + (c - 'a');
}

// Both cases keep their distance from the first letter: β (0x3B2) with lower 0x1D6FC gives
// 0x1D6FD. The variant letters lie outside these two runs and are mapped one by one; other
// characters come back unchanged.
char32_t MapGreek(char32_t c, char32_t upper, char32_t lower, char32_t variants) {
    if (c >= 0x391 && c <= 0x3A9) return upper + (c - 0x391);
    if (c >= 0x3B1 && c <= 0x3C9) return lower + (c - 0x3B1);
    // ϵ ϑ ϰ ϕ ϱ ϖ follow ∂ after ω in each alphabet.
    switch (c) {
    case 0x3F5:
        return variants;
    case 0x3D1:
        return variants + 1;
    case 0x3F0:
        return variants + 2;
    case 0x3D5:
        return variants + 3;
    case 0x3F1:
        return variants + 4;
    case 0x3D6:
        return variants + 5;
    default:
        return c;
    }
}

bool IsLatin(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsGreek(char32_t c) {
    // 0x3A2 is an unassigned gap between Ρ and Σ, so it must not be mapped into an alphabet.
    return (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x3B1 && c <= 0x3C9) || c == 0x3F5 ||
           c == 0x3D1 || c == 0x3F0 || c == 0x3D5 || c == 0x3F1 || c == 0x3D6;
}
// Does not leave out 0x3A2 itself: MapToAlphabet tests IsGreek first.
bool IsUpperGreek(char32_t c) {
    return c >= 0x391 && c <= 0x3A9;
}

char32_t MapScript(char32_t c) {
    // Letters of the script alphabet that Unicode had encoded before the block.
    switch (c) {
    // Without these cases MapLatin would land on unassigned code points: 'B' would become 0x1D49D.
    case 'B':
        return 0x212C;
    case 'E':
        return 0x2130;
    case 'F':
        return 0x2131;
    case 'H':
        return 0x210B;
    case 'I':
        return 0x2110;
    case 'L':
        return 0x2112;
    case 'M':
        return 0x2133;
    case 'R':
        return 0x211B;
    case 'e':
        return 0x212F;
    case 'g':
        return 0x210A;
    case 'o':
        return 0x2134;
    default:
        return MapLatin(c, 0x1D49C, 0x1D4B6);
    }
}

// Returns whether the result is slanted (so it carries an italic correction).
char32_t MapToAlphabet(char32_t c, EFont font, bool& italic) {
    italic = false;
    const bool latin = IsLatin(c), greek = IsGreek(c), digit = c >= '0' && c <= '9';
    switch (font) {
    case EFont::Math:
        if (latin) {
            italic = true;
            // The italic small h was encoded earlier, at 0x210E; its computed place, 0x1D44E + 7 =
            // 0x1D455, is unassigned.
            return c == 'h' ? 0x210E : MapLatin(c, 0x1D434, 0x1D44E);
        }
        // Capital Greek falls through and stays upright here, whereas EFont::Italic slants both
        // cases.
        if (greek && !IsUpperGreek(c)) {
            italic = true;
            return MapGreek(c, 0x1D6E2, 0x1D6FC, 0x1D716);
        }
        return c;
    case EFont::Italic:
        if (latin) {
            italic = true;
            return c == 'h' ? 0x210E : MapLatin(c, 0x1D434, 0x1D44E);
        }
        if (greek) {
            italic = true;
            return MapGreek(c, 0x1D6E2, 0x1D6FC, 0x1D716);
        }
        return c;
    case EFont::Bold:
        if (latin) return MapLatin(c, 0x1D400, 0x1D41A);
        if (digit) return 0x1D7CE + (c - '0');
        if (greek && IsUpperGreek(c)) return MapGreek(c, 0x1D6A8, 0x1D6C2, 0x1D6DC);
        // Bold changes capital Greek; the small letters use the same slanted ones as EFont::Math,
        // so they report italic.
        if (greek) {
            italic = true;
            return MapGreek(c, 0x1D6E2, 0x1D6FC, 0x1D716);
        }
        return c;
    case EFont::BoldItalic:
        if (latin) {
            italic = true;
            return MapLatin(c, 0x1D468, 0x1D482);
        }
        // Digits and capital Greek use the upright bold alphabets, so italic stays false for them.
        if (digit) return 0x1D7CE + (c - '0');
        if (greek && IsUpperGreek(c)) return MapGreek(c, 0x1D6A8, 0x1D6C2, 0x1D6DC);
        if (greek) {
            italic = true;
            return MapGreek(c, 0x1D71C, 0x1D736, 0x1D750);
        }
        return c;
    case EFont::Calligraphic:
        if (latin) {
            italic = true;
            return MapScript(c);
        }
        return c;
    case EFont::Roman:
        return c;
    }
    return c;
}

} // namespace

// Gives pixels per font unit. At 40 pixels per em and 1000 units per em, k is 0.04; a script
// percentage of 70 makes it 0.028. The two reductions are alternatives, not multiplied together:
// each percentage applies to the full size.
float Builder::Scale(Style s) const {
    float k = _ppem / _font.UnitsPerEm();
    if (s.Level == STYLE_S) k *= _font.Constant(HB_OT_MATH_CONSTANT_SCRIPT_PERCENT_SCALE_DOWN) / 100.0f;
    if (s.Level == STYLE_SS)
        k *= _font.Constant(HB_OT_MATH_CONSTANT_SCRIPT_SCRIPT_PERCENT_SCALE_DOWN) / 100.0f;
    return k;
}

// Starts a new formula: output and scratch of the previous one are dropped, so boxes from an
// earlier call no longer refer to anything useful. FirstMissing is 0 until a character without a
// glyph is met.
Box Builder::Build(const Ast& ast, float pixelsPerEm, bool display) {
    Glyphs.clear();
    Rules.clear();
    _stack.clear();
    FirstMissing = 0;
    _ast = &ast;
    _ppem = pixelsPerEm;
    _color = 0;
    // Slot 0 is the colour in force outside coloured nodes. An existing value there is kept, while
    // colours added by an earlier formula go.
    Colors.resize(1);
    return Node(ast.Root, {display ? STYLE_D : STYLE_T, false});
}

// Lays characters out as one upright line without a parsed tree. Text reads its characters through
// _ast, so they are wrapped in a temporary Ast.
Box Builder::BuildText(const std::vector<char32_t>& text, float pixelsPerEm) {
    Glyphs.clear();
    Rules.clear();
    _stack.clear();
    FirstMissing = 0;
    _ppem = pixelsPerEm;
    _color = 0;
    Colors.resize(1);
    Ast ast;
    ast.Text = text;
    _ast = &ast;
    Box b = Text(0, uint32_t(text.size()), EFont::Roman, {STYLE_T, false});
    // The temporary tree dies on return, so the pointer must not outlive it.
    _ast = nullptr;
    return b;
}

// -- Boxes and items ---------------------------------------------------------------------------

Box Builder::Empty() const {
    // The range is empty but sits at the current end of both arrays, so the box doubles as a start
    // mark for a later Join.
    Box b;
    b.G0 = b.G1 = uint32_t(Glyphs.size());
    b.R0 = b.R1 = uint32_t(Rules.size());
    return b;
}

// Takes up width without drawing. A negative width pulls what follows to the left.
Box Builder::Kern(float width) const {
    Box b = Empty();
    b.Width = width;
    return b;
}

// Covers everything appended since first began, in whatever order it was drawn. Metrics are not
// merged or copied, so the caller must set them on the result.
Box Builder::Join(const Box& first) const {
    Box b;
    b.G0 = first.G0;
    b.R0 = first.R0;
    b.G1 = uint32_t(Glyphs.size());
    b.R1 = uint32_t(Rules.size());
    return b;
}

// Shifts what is drawn but not the box's metrics, so a caller that moves a box vertically has to
// add the offset to height and depth itself. Shifts add up as enclosing constructs move the same
// range again.
void Builder::Move(const Box& b, float dx, float dy) {
    for (uint32_t i = b.G0; i < b.G1; ++i) {
        Glyphs[i].X += dx;
        Glyphs[i].Y += dy;
    }
    for (uint32_t i = b.R0; i < b.R1; ++i) {
        Rules[i].X += dx;
        Rules[i].Y += dy;
    }
}

// Negative kerns can make a body narrower than nothing; its bar then has no length.
void Builder::AddRule(float x, float y, float w, float h) {
    // y is the lower edge and the rule grows upward from it, which is why a fraction bar is passed
    // axis - rule / 2.
    Rules.push_back({x, y, std::max(0.0f, w), std::max(0.0f, h), _color});
}

void Builder::AddGlyph(uint32_t glyph, float size, float x, float y) {
    Glyphs.push_back({glyph, size, x, y, _color});
}

Box Builder::Glyph(uint32_t glyph, Style s) {
    Box b = Empty();
    const GlyphMetrics& m = _font.Metrics(glyph);
    const float k = Scale(s);
    AddGlyph(glyph, Em(s), 0, 0);
    b.G1 = uint32_t(Glyphs.size());
    b.Width = m.Advance * k;
    // Height and depth do not go below zero: ink that starts above the baseline, say at YMin 200,
    // would otherwise give a negative depth.
    b.Height = std::max(0.0f, m.YMax * k);
    b.Depth = std::max(0.0f, -m.YMin * k);
    b.TopAccent = m.TopAccent * k;
    b.SingleGlyph = true;
    return b;
}

// -- Lists ---------------------------------------------------------------------------------------

int8_t Builder::AtomOf(int32_t index) const {
    // Gives the class that decides the gaps around a node, or -1 for a node that takes no part in
    // spacing. Wrapping nodes pass on the class of what they contain.
    const struct Node& n = _ast->Nodes[size_t(index)];
    switch (n.Kind) {
    case ENode::Char:
    case ENode::FixedDelim:
        return int8_t(n.Atom);
    case ENode::BigOp:
    case ENode::OpName:
        return int8_t(EAtom::Op);
    case ENode::Frac:
    case ENode::Delimited:
        return int8_t(EAtom::Inner);
    case ENode::Scripts:
        // A letter with an exponent spaces like the letter alone; scripts without a base count as
        // Ord.
        return n.A >= 0 ? AtomOf(n.A) : int8_t(EAtom::Ord);
    case ENode::OverUnder:
        // With Code 1 the node carries a class of its own, which overrides that of its body.
        if (n.Code == 1) return int8_t(n.Atom);
        [[fallthrough]];
    case ENode::Colored: {
        // A coloured (or decorated) single atom keeps its kind: \color{red}{=} spaces like =.
        const struct Node& body = _ast->Nodes[size_t(n.A)];
        if (body.Kind != ENode::List) return AtomOf(n.A);
        // A negative Next on the first node means the list holds exactly one. Empty and longer
        // lists count as Ord, so a braced a=b spaces like a letter.
        if (body.First >= 0 && _ast->Nodes[size_t(body.First)].Next < 0) return AtomOf(body.First);
        return int8_t(EAtom::Ord);
    }
    case ENode::Space:
    case ENode::StyleSwitch:
        return -1;
    case ENode::Array:
        return n.Flags == ENV_ALIGNED ? int8_t(EAtom::Ord) : int8_t(EAtom::Inner);
    default:
        return int8_t(EAtom::Ord);
    }
}

// Works in three passes: lay each child out at the origin and push it on _stack, correct the
// classes of binary operators, then move the children into line with the gaps between them.
// Entries below base belong to enclosing lists and must stay untouched. afterOrd spaces the first
// atom as if an ordinary one stood before it.
Box Builder::List(int32_t first, Style s, bool afterOrd) {
    const size_t base = _stack.size();
    const Box start = Empty();
    Style current = s;
    for (int32_t i = first; i >= 0; i = _ast->Nodes[size_t(i)].Next) {
        const struct Node& n = _ast->Nodes[size_t(i)];
        // Applies to the rest of this list and ends with it, since current is local. Cramping is
        // kept, and nothing is pushed, so the switch does not come between two neighbours.
        if (n.Kind == ENode::StyleSwitch) {
            current = {n.Flags, current.Cramped};
            continue;
        }
        // Filled locally and pushed after the child is laid out, because the child may push and
        // pop entries of its own, which can reallocate _stack.
        Placed p;
        p.Atom = AtomOf(i);
        if (n.Kind == ENode::Char && n.Flags == CHAR_SMART_DOTS) {
            // \dots sits on the axis between operators or relations (1 + \dots + n), else low.
            const int8_t next = n.Next >= 0 ? AtomOf(n.Next) : -1;
            // Looks at the direct neighbour alone, so an explicit space beside the dots gives -1.
            // The class is still the uncorrected one, as the pass over binary operators comes
            // later.
            const int8_t before = _stack.size() > base ? _stack.back().Atom : -1;
            auto centred = [](int8_t a) { return a == int8_t(EAtom::Bin) || a == int8_t(EAtom::Rel); };
            // A copy, so the tree keeps its original character.
            struct Node dots = n;
            if (centred(next) || centred(before)) dots.Code = U'\u22EF';
            p.B = Char(dots, current);
        } else {
            p.B = Node(i, current);
        }
        _stack.push_back(p);
    }
    // Rules 5 and 6: a binary operator without an operand on its left or right is ordinary.
    int8_t prev = afterOrd ? int8_t(EAtom::Ord) : -1;
    size_t prevIndex = SIZE_MAX;
    // In a + - b the plus stays Bin, while the minus has a Bin on its left and becomes Ord. A
    // leading minus has prev = -1 and becomes Ord too, so it gets no operator gap.
    for (size_t i = base; i < _stack.size(); ++i) {
        int8_t& a = _stack[i].Atom;
        // Spaces have no class and leave prev alone, so an operator still sees the operand on the
        // far side of a space.
        if (a < 0) continue;
        if (a == int8_t(EAtom::Bin) &&
            (prev < 0 || prev == int8_t(EAtom::Bin) || prev == int8_t(EAtom::Op) ||
             prev == int8_t(EAtom::Rel) || prev == int8_t(EAtom::Open) || prev == int8_t(EAtom::Punct)))
            a = int8_t(EAtom::Ord);
        // This looks back: the operator before a relation, closing or punctuation atom turns out
        // to have no right operand, as the plus in (a+).
        if ((a == int8_t(EAtom::Rel) || a == int8_t(EAtom::Close) || a == int8_t(EAtom::Punct)) &&
            prev == int8_t(EAtom::Bin) && prevIndex != SIZE_MAX)
            _stack[prevIndex].Atom = int8_t(EAtom::Ord);
        prev = a;
        prevIndex = i;
    }
    // An operator at the end of the list has no right operand either, and no later atom to reveal
    // it.
    if (prev == int8_t(EAtom::Bin) && prevIndex != SIZE_MAX) _stack[prevIndex].Atom = int8_t(EAtom::Ord);

    const float mu = Em(s) / 18.0f;
    const bool tight = s.Level >= STYLE_S;
    float x = 0, height = 0, depth = 0;
    prev = afterOrd ? int8_t(EAtom::Ord) : -1;
    for (size_t i = base; i < _stack.size(); ++i) {
        const Placed& p = _stack[i];
        if (p.Atom >= 0) {
            if (prev >= 0) {
                // The sign is a condition, not a direction. With an em of 36 pixels mu is 2, so an
                // entry of -5 adds 10 pixels in display and text style and nothing in script
                // styles, while 3 adds 6 pixels in all of them.
                const int gap = SPACING[prev][p.Atom];
                if (gap > 0 || (gap < 0 && !tight)) x += float(std::abs(gap)) * mu;
            }
            prev = p.Atom;
        }
        // The child stands at the origin until now, so x is its full offset. An explicit space
        // adds its own width here on top of the gap between the atoms around it.
        Move(p.B, x, 0);
        x += p.B.Width;
        height = std::max(height, p.B.Height);
        depth = std::max(depth, p.B.Depth);
    }
    Box b = Join(start);
    b.Width = x;
    b.Height = height;
    b.Depth = depth;
    // A list of one glyph still carries its italic correction and accent position.
    if (_stack.size() == base + 1) {
        b.Italic = _stack[base].B.Italic;
        b.TopAccent = _stack[base].B.TopAccent;
        b.SingleGlyph = _stack[base].B.SingleGlyph;
    }
    // Drops this list's entries, so the caller finds the stack as it left it.
    _stack.resize(base);
    return b;
}

Box Builder::Node(int32_t index, Style s) {
    // A negative index stands for an absent child and takes no room.
    if (index < 0) return Empty();
    const struct Node& n = _ast->Nodes[size_t(index)];
    switch (n.Kind) {
    case ENode::List:
        return List(n.First, s);
    case ENode::Char:
        return Char(n, s);
    case ENode::Text:
        return Text(n.TextBegin, n.TextEnd, n.Font, s);
    case ENode::Space:
        return Kern(n.Value * Em(s));
    case ENode::Frac:
        return Fraction(n, s);
    case ENode::Sqrt:
        return Radical(n, s);
    case ENode::Scripts:
        return Scripts(n, s);
    case ENode::BigOp:
        return BigOperator(n, s);
    case ENode::OpName: {
        Box b = Text(n.TextBegin, n.TextEnd, EFont::Roman, s);
        // Text marks a one-letter name as a single glyph. Clearing that makes Scripts measure from
        // the name's height and depth instead of treating it as a character.
        b.SingleGlyph = false;
        return b;
    }
    case ENode::Delimited:
        return Delimited(n, s);
    // Delimited draws these itself, once it knows the height to cover; here they leave no mark.
    case ENode::Middle:
        return Empty();
    case ENode::FixedDelim:
        return FixedDelimiter(n, s);
    case ENode::Accent:
        return Accent(n, s);
    case ENode::Overline:
        return Bar(n, s, true);
    case ENode::Underline:
        return Bar(n, s, false);
    case ENode::Brace:
        return Brace(n, s);
    case ENode::Boxed:
        return Boxed(n, s);
    case ENode::OverUnder:
        // The base is laid out before Limits is entered, so its range starts ahead of those of the
        // limits, as the Join there needs.
        return Limits(Node(n.A, s), n.B, n.C, s, false);
    case ENode::Colored:
        return Colored(n, s);
    case ENode::StyleSwitch:
        return Empty();
    case ENode::Array:
        return Array(n, s);
    // Array walks its rows and cells itself.
    case ENode::Row:
        return Empty();
    }
    return Empty();
}

// -- Atoms ---------------------------------------------------------------------------------------

Box Builder::Char(const struct Node& n, Style s) {
    bool italic = false;
    const char32_t mapped = MapToAlphabet(n.Code, n.Font, italic);
    const int level = s.Level >= STYLE_S ? s.Level - 1 : 0;
    uint32_t glyph = _font.GlyphFor(mapped, level);
    // A font without the styled letter falls back to the plain character.
    if (glyph == 0 && mapped != n.Code) glyph = _font.GlyphFor(n.Code, level);
    // Remembers the first character that has no glyph at all, by its source code. Layout goes on
    // with glyph 0, the font's missing-glyph shape.
    if (glyph == 0 && FirstMissing == 0) FirstMissing = n.Code;
    Box b = Glyph(glyph, s);
    // Rule 17: a slanted character's italic correction goes into its width.
    const float ic = _font.Metrics(glyph).Italic * Scale(s);
    // Scripts takes Italic off again for the subscript: an advance of 10 and a correction of 2
    // give Width 12, so a superscript starts at 12 and a subscript at 10.
    if (italic || ic > 0) {
        b.Italic = ic;
        b.Width += ic;
    }
    return b;
}

Box Builder::Text(uint32_t begin, uint32_t end, EFont font, Style s) {
    const Box start = Empty();
    const float k = Scale(s);
    const int level = s.Level >= STYLE_S ? s.Level - 1 : 0;
    float x = 0, height = 0, depth = 0;
    for (uint32_t i = begin; i < end; ++i) {
        bool italic = false;
        char32_t c = _ast->Text[i];
        // Text keeps letters in the chosen face but never in math italic.
        if (font != EFont::Roman) c = MapToAlphabet(c, font == EFont::Math ? EFont::Italic : font, italic);
        uint32_t glyph = _font.GlyphFor(c, level);
        if (glyph == 0 && c != _ast->Text[i]) glyph = _font.GlyphFor(_ast->Text[i], level);
        // A thin, em or no-break space the font lacks is set as an ordinary space. This must come
        // before the check for missing characters, or such spaces would be reported.
        if (glyph == 0 && (c == 0x2009 || c == 0x2003 || c == 0xA0)) glyph = _font.GlyphFor(U' ', level);
        if (glyph == 0 && FirstMissing == 0) FirstMissing = _ast->Text[i];
        const GlyphMetrics& m = _font.Metrics(glyph);
        // Glyphs follow each other by plain advance, without the italic correction that Char adds.
        AddGlyph(glyph, Em(s), x, 0);
        x += m.Advance * k;
        height = std::max(height, m.YMax * k);
        depth = std::max(depth, -m.YMin * k);
    }
    Box b = Join(start);
    b.Width = x;
    b.Height = height;
    b.Depth = depth;
    b.SingleGlyph = end == begin + 1;
    // A lone character in text gets its accent over the middle of its advance, not at the font's
    // attachment point.
    if (b.SingleGlyph) b.TopAccent = x / 2;
    return b;
}

Box Builder::Fraction(const struct Node& n, Style s) {
    // Rule 15: \dfrac and \tfrac pick the style, \frac continues the current one.
    if (n.Flags == FRAC_DISPLAY) s.Level = STYLE_D;
    // Only display is lowered: a \tfrac inside a script keeps the script size instead of growing
    // to text size.
    if (n.Flags == FRAC_TEXT && s.Level == STYLE_D) s.Level = STYLE_T;
    const bool display = s.Level == STYLE_D;
    const Box start = Empty();
    Box num = Node(n.A, Num(s));
    Box den = Node(n.B, Den(s));
    const float axis = K(HB_OT_MATH_CONSTANT_AXIS_HEIGHT, s);
    // Value only tells whether there is a bar; its thickness comes from the font.
    const float rule = n.Value > 0 ? K(HB_OT_MATH_CONSTANT_FRACTION_RULE_THICKNESS, s) : 0;
    float up, down;
    if (rule > 0) {
        up = K(display ? HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_DISPLAY_STYLE_SHIFT_UP
                       : HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_SHIFT_UP,
               s);
        down = K(display ? HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_DISPLAY_STYLE_SHIFT_DOWN
                         : HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_SHIFT_DOWN,
                 s);
        const float numGap = K(display ? HB_OT_MATH_CONSTANT_FRACTION_NUM_DISPLAY_STYLE_GAP_MIN
                                       : HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_GAP_MIN,
                               s);
        const float denGap = K(display ? HB_OT_MATH_CONSTANT_FRACTION_DENOM_DISPLAY_STYLE_GAP_MIN
                                       : HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_GAP_MIN,
                               s);
        // Rule 15d: keep the minimum gaps to the bar.
        up = std::max(up, axis + rule / 2 + numGap + num.Depth);
        // down points below the baseline, so the bar's lower edge is subtracted. With axis 10,
        // rule 2, gap 3 and a denominator 12 high, down is at least 12 + 3 - 9 = 6: its top is
        // then at 6 and the bar starts at 9.
        down = std::max(down, den.Height + denGap - (axis - rule / 2));
    } else {
        // Rule 15c: a stack without a bar (\binom).
        up = K(display ? HB_OT_MATH_CONSTANT_STACK_TOP_DISPLAY_STYLE_SHIFT_UP
                       : HB_OT_MATH_CONSTANT_STACK_TOP_SHIFT_UP,
               s);
        down = K(display ? HB_OT_MATH_CONSTANT_STACK_BOTTOM_DISPLAY_STYLE_SHIFT_DOWN
                         : HB_OT_MATH_CONSTANT_STACK_BOTTOM_SHIFT_DOWN,
                 s);
        const float gap = K(
            display ? HB_OT_MATH_CONSTANT_STACK_DISPLAY_STYLE_GAP_MIN : HB_OT_MATH_CONSTANT_STACK_GAP_MIN, s);
        // The clear space between the two parts. With up 10, numerator depth 2, denominator height
        // 7 and down 5 it is 8 - 2 = 6; if the font asks for 8, each part moves away by 1.
        const float have = (up - num.Depth) - (den.Height - down);
        if (have < gap) {
            up += (gap - have) / 2;
            down += (gap - have) / 2;
        }
    }
    const float pad = NULL_DELIMITER * Em(s);
    const float width = std::max(num.Width, den.Width);
    // Both parts were laid out at the origin, so the narrower one is centred by half the
    // difference in width.
    Move(num, pad + (width - num.Width) / 2, up);
    Move(den, pad + (width - den.Width) / 2, -down);
    if (rule > 0) AddRule(pad, axis - rule / 2, width, rule);
    Box b = Join(start);
    b.Width = width + 2 * pad;
    b.Height = up + num.Height;
    b.Depth = down + den.Depth;
    return b;
}

Box Builder::Radical(const struct Node& n, Style s) {
    // Rule 11, with the radical constants of the MATH table.
    const Box start = Empty();
    // The body comes first, because its height and depth decide how tall a radical sign is needed.
    Box body = Node(n.A, Cramp(s));
    const float rule = K(HB_OT_MATH_CONSTANT_RADICAL_RULE_THICKNESS, s);
    float gap = K(s.Level == STYLE_D ? HB_OT_MATH_CONSTANT_RADICAL_DISPLAY_STYLE_VERTICAL_GAP
                                     : HB_OT_MATH_CONSTANT_RADICAL_VERTICAL_GAP,
                  s);
    const float extra = K(HB_OT_MATH_CONSTANT_RADICAL_EXTRA_ASCENDER, s);
    const float k = Scale(s);
    const float target = body.Height + body.Depth + gap + rule;
    float extent = 0;
    // Stretch works in font units: the pixel target is divided by k, and extent is multiplied by
    // it afterwards. _parts holds one glyph or several pieces, and must be used before anything
    // else is laid out.
    _font.Stretch(_font.GlyphFor(U'\u221A'), true, target / k, _parts, extent);
    const float total = extent * k;
    // A sign taller than asked shares the surplus above and below the body. With height 20, depth
    // 10, gap 4 and rule 1 the target is 35; a sign of 41 raises the gap to 7 and puts bottom at
    // 28 - 41 = -13, 3 below the body.
    if (total > target) gap += (total - target) / 2;
    // The radical's top meets the bar's top.
    const float bottom = body.Height + gap + rule - total;
    float radWidth = 0;
    for (const StretchPart& p : _parts) {
        AddGlyph(p.Glyph, Em(s), 0, bottom + p.Offset * k);
        // The pieces stand on top of each other, so the widest one sets the width.
        radWidth = std::max(radWidth, _font.Metrics(p.Glyph).Advance * k);
    }
    Move(body, radWidth, 0);
    AddRule(radWidth, body.Height + gap, body.Width, rule);
    float shift = 0;
    float height = body.Height + gap + rule + extra;
    if (n.B >= 0) {
        // The degree sits in script-script style, raised by a share of the radical's height;
        // the radical and its body move right to make room.
        const Box main = Join(start);
        // Laid out after main was joined, so main does not contain it and the two can be moved
        // apart.
        Box degree = Node(n.B, {STYLE_SS, false});
        const float kernBefore = K(HB_OT_MATH_CONSTANT_RADICAL_KERN_BEFORE_DEGREE, s);
        const float kernAfter = K(HB_OT_MATH_CONSTANT_RADICAL_KERN_AFTER_DEGREE, s);
        const float raise =
            _font.Constant(HB_OT_MATH_CONSTANT_RADICAL_DEGREE_BOTTOM_RAISE_PERCENT) / 100.0f * total;
        // Adding its depth puts the degree's lowest edge, not its baseline, at the raised position
        // above the sign's foot.
        Move(degree, kernBefore, bottom + raise + degree.Depth);
        height = std::max(height, bottom + raise + degree.Depth + degree.Height);
        // A negative kernAfter tucks the degree into the sign: 5 + 8 - 10 moves the radical right
        // by 3. The clamp keeps it from moving left of the origin.
        shift = std::max(0.0f, kernBefore + degree.Width + kernAfter);
        Move(main, shift, 0);
    }
    Box b = Join(start);
    b.Width = shift + radWidth + body.Width;
    b.Height = height;
    b.Depth = std::max(body.Depth, -bottom);
    return b;
}

Box Builder::BigOperator(const struct Node& n, Style s) {
    // Rule 13: display style takes the variant at least DisplayOperatorMinHeight tall, and the
    // operator is centred on the axis.
    const uint32_t base = _font.GlyphFor(n.Code);
    uint32_t glyph = base;
    const float k = Scale(s);
    if (s.Level == STYLE_D) {
        float extent = 0;
        // The minimum height is already in font units, so it is passed without the division by k
        // used for pixel sizes.
        _font.Stretch(base, true, _font.Constant(HB_OT_MATH_CONSTANT_DISPLAY_OPERATOR_MIN_HEIGHT), _parts,
                      extent);
        // A single glyph replaces the base one; if the height takes several pieces, the base glyph
        // stays.
        if (_parts.size() == 1) glyph = _parts[0].Glyph;
    }
    Box b = Glyph(glyph, s);
    const GlyphMetrics& m = _font.Metrics(glyph);
    // With YMax 750, YMin -250 and k 0.04 the glyph's middle is at 10 pixels; an axis at 12 shifts
    // it up by 2.
    const float shift = K(HB_OT_MATH_CONSTANT_AXIS_HEIGHT, s) - (m.YMax + m.YMin) / 2 * k;
    Move(b, 0, shift);
    // Glyph measured these before the shift, so they are worked out again from the moved ink.
    b.Height = m.YMax * k + shift;
    b.Depth = -(m.YMin * k + shift);
    // The italic correction stays out of the width: it moves the superscript right of the
    // subscript (or the upper limit right of the lower one) instead.
    b.Italic = m.Italic * k;
    // Makes Scripts start from the operator's height and depth, so scripts sit near its ends
    // rather than at a letter's.
    b.SingleGlyph = false;
    return b;
}

namespace {
bool UsesLimits(const Node& n, Style s) {
    // Flags has other meanings on other kinds of node, so the kind is tested first.
    if (n.Kind != ENode::BigOp && n.Kind != ENode::OpName) return false;
    return n.Flags == LIMITS_ALWAYS || (n.Flags == LIMITS_DISPLAY && s.Level == STYLE_D);
}
} // namespace

// Stacks sup over base and sub under it; a negative index leaves that side out. The base must be
// the latest thing laid out, because the result covers everything from its first glyph on.
// stretchStack picks the font's distances for labels on braces.
Box Builder::Limits(Box base, int32_t sub, int32_t sup, Style s, bool stretchStack) {
    // Rule 13a: limits above and below, centred, shifted apart by the italic correction.
    const Box start = base;
    const float baseWidth = base.Width;
    Box above = sup >= 0 ? Node(sup, Sup(s)) : Empty();
    Box below = sub >= 0 ? Node(sub, Sub(s)) : Empty();
    const float width = std::max({baseWidth, sup >= 0 ? above.Width : 0.0f, sub >= 0 ? below.Width : 0.0f});
    Move(base, (width - baseWidth) / 2, 0);
    float height = base.Height, depth = base.Depth;
    if (sup >= 0) {
        // Counted from the top of the base to the limit's baseline. The first value keeps the
        // limit's ink clear of the base, the second keeps the baseline from coming too close.
        const float rise = stretchStack
                               ? std::max(K(HB_OT_MATH_CONSTANT_STRETCH_STACK_GAP_ABOVE_MIN, s) + above.Depth,
                                          K(HB_OT_MATH_CONSTANT_STRETCH_STACK_TOP_SHIFT_UP, s))
                               : std::max(K(HB_OT_MATH_CONSTANT_UPPER_LIMIT_GAP_MIN, s) + above.Depth,
                                          K(HB_OT_MATH_CONSTANT_UPPER_LIMIT_BASELINE_RISE_MIN, s));
        // Each limit moves by half the correction, in opposite directions. For width 30, limits 10
        // wide and a correction of 4, the upper one starts at 12 and the lower at 8.
        Move(above, (width - above.Width + base.Italic) / 2, base.Height + rise);
        height = base.Height + rise + above.Height;
    }
    if (sub >= 0) {
        const float drop =
            stretchStack ? std::max(K(HB_OT_MATH_CONSTANT_STRETCH_STACK_GAP_BELOW_MIN, s) + below.Height,
                                    K(HB_OT_MATH_CONSTANT_STRETCH_STACK_BOTTOM_SHIFT_DOWN, s))
                         : std::max(K(HB_OT_MATH_CONSTANT_LOWER_LIMIT_GAP_MIN, s) + below.Height,
                                    K(HB_OT_MATH_CONSTANT_LOWER_LIMIT_BASELINE_DROP_MIN, s));
        Move(below, (width - below.Width - base.Italic) / 2, -(base.Depth + drop));
        depth = base.Depth + drop + below.Depth;
    }
    Box b = Join(start);
    b.Width = width;
    b.Height = height;
    b.Depth = depth;
    return b;
}

Box Builder::Scripts(const struct Node& n, Style s) {
    const struct Node* baseNode = n.A >= 0 ? &_ast->Nodes[size_t(n.A)] : nullptr;
    Box base = Node(n.A, s);
    // Operators in this group get no side scripts; the base was laid out last, as Limits requires.
    if (baseNode && UsesLimits(*baseNode, s)) return Limits(base, n.B, n.C, s, false);
    if (baseNode && baseNode->Kind == ENode::Brace) {
        // \overbrace{…}^{label} and \underbrace{…}_{label} set the label as a limit.
        const bool under = baseNode->Flags == 1;
        // A label counts as a limit if the opposite side has no script; a brace with both gets
        // ordinary scripts beside it.
        if (under && n.C < 0) return Limits(base, n.B, -1, s, true);
        if (!under && n.B < 0) return Limits(base, -1, n.C, s, true);
    }
    // Rule 18: superscript and subscript shifts.
    const bool glyphBase = base.SingleGlyph;
    float b0Height = base.Height;
    const Style supStyle = Sup(s), subStyle = Sub(s);
    // A single character starts from 0, leaving the font's standard shifts to decide. A taller
    // construct starts from its top: height 50 and a drop of 8 give 42, so the exponent stays near
    // the upper corner.
    float up = glyphBase ? 0 : base.Height - K(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BASELINE_DROP_MAX, supStyle);
    float down = glyphBase ? 0 : base.Depth + K(HB_OT_MATH_CONSTANT_SUBSCRIPT_BASELINE_DROP_MIN, subStyle);
    Box sup = n.C >= 0 ? Node(n.C, supStyle) : Empty();
    Box sub = n.B >= 0 ? Node(n.B, subStyle) : Empty();
    if (n.C >= 0) {
        // The largest wins: the start value, the font's standard shift, or what keeps the
        // superscript's lower edge at the minimum height above the baseline.
        up = std::max({up,
                       K(s.Cramped ? HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP_CRAMPED
                                   : HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP,
                         s),
                       sup.Depth + K(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BOTTOM_MIN, s)});
    }
    if (n.B >= 0) {
        down = std::max(down, K(HB_OT_MATH_CONSTANT_SUBSCRIPT_SHIFT_DOWN, s));
        // Keeps the top of a subscript that stands alone from rising too high; with a superscript
        // present the gap between the two is checked instead.
        if (n.C < 0) down = std::max(down, sub.Height - K(HB_OT_MATH_CONSTANT_SUBSCRIPT_TOP_MAX, s));
    }
    if (n.B >= 0 && n.C >= 0) {
        // Rule 18e: keep a gap between the two; raise the superscript first, then lower both.
        const float gapMin = K(HB_OT_MATH_CONSTANT_SUB_SUPERSCRIPT_GAP_MIN, s);
        // With up 14, superscript depth 2, subscript height 14 and down 4 the gap is 12 - 10 = 2.
        // If 6 is required, down grows to 8; if the superscript's bottom should reach 15, psi is 3
        // and both move up, to up 17 and down 5. The gap is still 6.
        const float gap = (up - sup.Depth) - (sub.Height - down);
        if (gap < gapMin) {
            down += gapMin - gap;
            const float psi =
                K(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BOTTOM_MAX_WITH_SUBSCRIPT, s) - (up - sup.Depth);
            if (psi > 0) {
                up += psi;
                down -= psi;
            }
        }
    }
    const float space = std::max(K(HB_OT_MATH_CONSTANT_SPACE_AFTER_SCRIPT, s), SPACE_SCRIPT * Em(s));
    // The font's primes are drawn raised already: they follow the base at its size, the
    // superscript follows them, and the subscript goes under them.
    float primeWidth = 0;
    if (n.First >= 0) {
        Box primes = Node(n.First, s);
        // Primes are not shifted up, but they push the superscript right and count towards the
        // height.
        Move(primes, base.Width, 0);
        primeWidth = primes.Width;
        b0Height = std::max(b0Height, primes.Height);
    }
    // The subscript sits the italic correction left of the superscript (on an integral, under
    // its slant).
    const float supX = base.Width + primeWidth;
    const float subX = base.Width - base.Italic;
    float width = supX;
    if (n.C >= 0) {
        Move(sup, supX, up);
        width = std::max(width, supX + sup.Width);
    }
    if (n.B >= 0) {
        Move(sub, subX, -down);
        // The subscript starts further left but may be longer, so the wider end counts.
        width = std::max(width, subX + sub.Width);
    }
    Box b = Join(base);
    // The trailing space belongs to scripts; primes alone do not add it.
    b.Width = width + (n.B >= 0 || n.C >= 0 ? space : 0.0f);
    b.Height = std::max(b0Height, n.C >= 0 ? up + sup.Height : 0.0f);
    b.Depth = std::max(base.Depth, n.B >= 0 ? down + sub.Depth : 0.0f);
    return b;
}

// -- Delimiters ----------------------------------------------------------------------------------

Box Builder::Delimiter(char32_t code, float height, float depth, Style s) {
    // Code 0 is an empty delimiter: nothing is drawn, but a little room remains.
    if (code == 0) return Kern(NULL_DELIMITER * Em(s));
    // Rule 19: cover the formula around the axis to 90.1%, or to within \delimitershortfall.
    const float axis = K(HB_OT_MATH_CONSTANT_AXIS_HEIGHT, s);
    // The delimiter is symmetric about the axis, so the side reaching further decides. Height 30,
    // depth 5 and axis 10 give 20 above and 15 below, so a full cover would be 40.
    const float delta = std::max(height - axis, depth + axis);
    // The factor wins for small formulas and the shortfall for large ones. With a 40 pixel em, a
    // full cover of 40 gives 36.04 against 20, and one of 300 gives 270.3 against 280.
    const float size = std::max(2 * delta * DELIMITER_FACTOR, 2 * delta - DELIMITER_SHORTFALL * Em(s));
    const float k = Scale(s);
    float extent = 0;
    _font.Stretch(_font.GlyphFor(code), true, size / k, _parts, extent);
    const Box start = Empty();
    // Uses the height really obtained, which may differ from the one asked for, so the result is
    // still centred on the axis.
    const float bottom = axis - extent * k / 2;
    float width = 0;
    for (const StretchPart& p : _parts) {
        AddGlyph(p.Glyph, Em(s), 0, bottom + p.Offset * k);
        width = std::max(width, _font.Metrics(p.Glyph).Advance * k);
    }
    Box b = Join(start);
    b.Width = width;
    b.Height = bottom + extent * k;
    b.Depth = -bottom;
    return b;
}

Box Builder::FixedDelimiter(const struct Node& n, Style s) {
    const float axis = K(HB_OT_MATH_CONSTANT_AXIS_HEIGHT, s);
    // Value is the full height in em. For 1.2, both sides passed below reach 0.6 / 0.901 em from
    // the axis, and Delimiter doubles that and multiplies by 0.901, which gives 1.2 em back; its
    // shortfall formula yields about 0.83 em and loses.
    const float half = n.Value * Em(s) / 2;
    // Asking for the full size: the factor and shortfall of Rule 19 do not apply to \big.
    return Delimiter(n.Code, axis + half / DELIMITER_FACTOR, half / DELIMITER_FACTOR - axis, s);
}

Box Builder::Delimited(const struct Node& n, Style s) {
    const Box start = Empty();
    const size_t base = _stack.size();
    float height = 0, depth = 0;
    // The segments between \middle first, so every delimiter can cover all of them.
    for (int32_t i = n.First; i >= 0; i = _ast->Nodes[size_t(i)].Next) {
        Placed p;
        if (_ast->Nodes[size_t(i)].Kind == ENode::Middle) {
            // Only the place is kept for now; the delimiter is drawn in the second pass, when the
            // tallest segment is known.
            p.Middle = i;
        } else {
            p.B = Node(i, s);
            height = std::max(height, p.B.Height);
            depth = std::max(depth, p.B.Depth);
        }
        _stack.push_back(p);
    }
    Box left = Delimiter(n.Code, height, depth, s);
    // h and d collect the delimiters' own size, while height and depth stay those of the segments.
    // All delimiters are therefore sized from the same measure and do not make one another grow.
    float x = left.Width, h = std::max(height, left.Height), d = std::max(depth, left.Depth);
    for (size_t i = base; i < _stack.size(); ++i) {
        Box b = _stack[i].B;
        if (_stack[i].Middle >= 0) {
            b = Delimiter(_ast->Nodes[size_t(_stack[i].Middle)].Code, height, depth, s);
            h = std::max(h, b.Height);
            d = std::max(d, b.Depth);
        }
        // Segments and delimiters alike were laid out at the origin and are lined up here. The
        // left delimiter follows the segments in Glyphs though it stands before them on the page.
        Move(b, x, 0);
        x += b.Width;
    }
    _stack.resize(base);
    Box right = Delimiter(n.Code2, height, depth, s);
    Move(right, x, 0);
    x += right.Width;
    Box b = Join(start);
    b.Width = x;
    b.Height = std::max(h, right.Height);
    b.Depth = std::max(d, right.Depth);
    return b;
}

// -- Over and under ------------------------------------------------------------------------------

Box Builder::Accent(const struct Node& n, Style s) {
    // Rule 12, with the accent's and the base's top accent attachment points.
    Box body = Node(n.A, Cramp(s));
    const float k = Scale(s);
    uint32_t glyph = _font.GlyphFor(n.Code, s.Level >= STYLE_S ? s.Level - 1 : 0);
    if (IsCombiningAccent(n.Code)) {
        float extent = 0;
        if (n.Flags == ACCENT_STRETCH) {
            _font.Stretch(glyph, false, body.Width / k, _parts, extent);
            // A wide accent is used if it is one glyph; a result in pieces leaves the unstretched
            // mark.
            if (_parts.size() == 1) glyph = _parts[0].Glyph;
        }
        const GlyphMetrics& m = _font.Metrics(glyph);
        // A lone character has an attachment point that follows its slant; anything longer is
        // accented over its middle.
        const float attach = body.SingleGlyph ? body.TopAccent : body.Width / 2;
        // The mark is drawn to fit a base of the font's accent base height. With that at 18, a
        // base 28 high lifts it by 10, and a lower base leaves it where it is.
        const float lift = std::max(0.0f, body.Height - K(HB_OT_MATH_CONSTANT_ACCENT_BASE_HEIGHT, s));
        AddGlyph(glyph, Em(s), attach - m.TopAccent * k, lift);
        Box b = Join(body);
        // The mark may overhang, but it does not change the spacing around the letter.
        b.Width = body.Width;
        b.Height = std::max(body.Height, lift + m.YMax * k);
        b.Depth = body.Depth;
        // Lets a subscript on the accented letter still be pulled in under its slant.
        b.Italic = body.Italic;
        return b;
    }
    // Arrows over a formula stretch to its width and sit above it like a bar.
    float extent = 0;
    _font.Stretch(glyph, false, body.Width / k, _parts, extent);
    float top = -1e30f, bottom = 1e30f; // the ink, which need not start at the baseline
    for (const StretchPart& p : _parts) {
        top = std::max(top, _font.Metrics(p.Glyph).YMax * k);
        bottom = std::min(bottom, _font.Metrics(p.Glyph).YMin * k);
    }
    const float gap = K(HB_OT_MATH_CONSTANT_OVERBAR_VERTICAL_GAP, s) / 2;
    // Puts the lowest ink, not the glyph's baseline, at the gap: with body height 20, gap 2 and
    // ink starting 5 above the glyph's baseline, y is 17 and the ink starts at 22.
    const float y = body.Height + gap - bottom;
    const float x = (body.Width - extent * k) / 2;
    for (const StretchPart& p : _parts)
        AddGlyph(p.Glyph, Em(s), x + p.Offset * k, y);
    Box b = Join(body);
    b.Width = std::max(body.Width, extent * k);
    b.Height = y + top;
    b.Depth = body.Depth;
    return b;
}

Box Builder::Bar(const struct Node& n, Style s, bool over) {
    // Rules 9 and 10.
    Box body = Node(n.A, over ? Cramp(s) : s);
    Box b;
    if (over) {
        const float gap = K(HB_OT_MATH_CONSTANT_OVERBAR_VERTICAL_GAP, s);
        const float rule = K(HB_OT_MATH_CONSTANT_OVERBAR_RULE_THICKNESS, s);
        AddRule(0, body.Height + gap, body.Width, rule);
        b = Join(body);
        // The extra ascender is blank room above the bar, so that stacked bars do not touch.
        b.Height = body.Height + gap + rule + K(HB_OT_MATH_CONSTANT_OVERBAR_EXTRA_ASCENDER, s);
        b.Depth = body.Depth;
    } else {
        const float gap = K(HB_OT_MATH_CONSTANT_UNDERBAR_VERTICAL_GAP, s);
        const float rule = K(HB_OT_MATH_CONSTANT_UNDERBAR_RULE_THICKNESS, s);
        // The rule is placed by its lower edge, so its thickness counts too: depth 5, gap 2 and
        // rule 1 put it between -8 and -7.
        AddRule(0, -(body.Depth + gap + rule), body.Width, rule);
        b = Join(body);
        b.Height = body.Height;
        b.Depth = body.Depth + gap + rule + K(HB_OT_MATH_CONSTANT_UNDERBAR_EXTRA_DESCENDER, s);
    }
    b.Width = body.Width;
    return b;
}

Box Builder::Brace(const struct Node& n, Style s) {
    Box body = Node(n.A, s);
    const float k = Scale(s);
    const bool under = n.Flags == 1;
    float extent = 0;
    _font.Stretch(_font.GlyphFor(n.Code), false, body.Width / k, _parts, extent);
    float top = -1e30f, bottom = 1e30f; // the ink, which need not start at the baseline
    for (const StretchPart& p : _parts) {
        top = std::max(top, _font.Metrics(p.Glyph).YMax * k);
        bottom = std::min(bottom, _font.Metrics(p.Glyph).YMin * k);
    }
    // The font names these gaps as seen from the brace: for a brace underneath, the body is the
    // element above it.
    const float gap = K(under ? HB_OT_MATH_CONSTANT_STRETCH_STACK_GAP_ABOVE_MIN
                              : HB_OT_MATH_CONSTANT_STRETCH_STACK_GAP_BELOW_MIN,
                        s);
    // Either way the ink edge facing the body ends up exactly gap away from it, whatever the
    // glyph's own baseline.
    const float y = under ? -(body.Depth + gap + top) : body.Height + gap - bottom;
    const float x = (body.Width - extent * k) / 2;
    for (const StretchPart& p : _parts)
        AddGlyph(p.Glyph, Em(s), x + p.Offset * k, y);
    Box b = Join(body);
    b.Width = std::max(body.Width, extent * k);
    b.Height = under ? body.Height : y + top;
    b.Depth = under ? -(y + bottom) : body.Depth;
    // A brace wider than its body sticks out on both sides. For a body of 10 and a brace of 14, x
    // is -2, so everything moves right by 2 and the box starts at 0 again.
    if (x < 0) Move(b, -x, 0);
    return b;
}

Box Builder::Boxed(const struct Node& n, Style s) {
    // The line is at least one pixel thick, so it does not fade at small sizes: at 20 pixels per
    // em, 0.8 becomes 1.
    const float pad = 0.3f * Em(s), rule = std::max(0.04f * Em(s), 1.0f);
    Box body = Node(n.A, s);
    Move(body, pad + rule, 0);
    const float w = body.Width + 2 * (pad + rule);
    const float top = body.Height + pad + rule, bottom = -(body.Depth + pad + rule);
    AddRule(0, top - rule, w, rule);
    AddRule(0, bottom, w, rule);
    // The sides run the full height, corners included.
    AddRule(0, bottom, rule, top - bottom);
    AddRule(w - rule, bottom, rule, top - bottom);
    Box b = Join(body);
    b.Width = w;
    b.Height = top;
    b.Depth = -bottom;
    return b;
}

Box Builder::Colored(const struct Node& n, Style s) {
    // Restored after the body, so a colour inside another one ends where its own group ends.
    const uint16_t saved = _color;
    const auto it = std::find(Colors.begin(), Colors.end(), n.Color);
    // Glyphs and rules store a 16-bit index, and equal colours share a slot. When the table is
    // full a new colour is not added, and the body keeps the colour around it.
    if (it != Colors.end()) {
        _color = uint16_t(it - Colors.begin());
    } else if (Colors.size() < 0xFFFF) {
        Colors.push_back(n.Color);
        _color = uint16_t(Colors.size() - 1);
    }
    Box b = Node(n.A, s);
    _color = saved;
    return b;
}

// -- Arrays --------------------------------------------------------------------------------------

Box Builder::Array(const struct Node& n, Style s) {
    const Box start = Empty();
    const bool aligned = n.Flags == ENV_ALIGNED;
    // An aligned block keeps the style around it. Other kinds set their cells uncramped and no
    // larger than text style: display drops to text, script stays script.
    const Style cell = aligned ? s : Style{std::max<uint8_t>(s.Level, STYLE_T), false};
    const float em = Em(s);
    // The least room for a row, 1.2 em in all: at 10 pixels per em, 8.4 above the baseline and 3.6
    // below. Rows of low letters thus keep an even distance.
    const float strutHeight = 0.7f * 1.2f * em, strutDepth = 0.3f * 1.2f * em;
    const float rowGap = aligned ? 0.3f * em : 0.0f;
    // Lay every cell out once, remembering its box; rows and columns are measured from them.
    const size_t base = _stack.size();
    std::vector<float> widths, heights, depths;
    std::vector<uint32_t> rowStart;
    for (int32_t r = n.First; r >= 0; r = _ast->Nodes[size_t(r)].Next) {
        // Row r holds the stack entries from rowStart[r] up to rowStart[r + 1]; the entry pushed
        // after the loop closes the last row.
        rowStart.push_back(uint32_t(_stack.size()));
        float h = strutHeight, d = strutDepth;
        size_t col = 0;
        for (int32_t c = _ast->Nodes[size_t(r)].First; c >= 0; c = _ast->Nodes[size_t(c)].Next, ++col) {
            Placed p;
            // Odd columns continue the cell on their left, so a leading = gets its relation gap as
            // if it followed an operand.
            const bool rightOfPair = aligned && (col % 2 == 1);
            p.B = List(_ast->Nodes[size_t(c)].First, cell, rightOfPair);
            p.Column = int32_t(col);
            // Columns appear as they are first needed, so rows may differ in length. One push is
            // enough because col grows by one at a time.
            if (widths.size() <= col) widths.push_back(0);
            widths[col] = std::max(widths[col], p.B.Width);
            h = std::max(h, p.B.Height);
            d = std::max(d, p.B.Depth);
            _stack.push_back(p);
        }
        heights.push_back(h);
        depths.push_back(d);
    }
    rowStart.push_back(uint32_t(_stack.size()));
    float total = 0;
    for (size_t r = 0; r < heights.size(); ++r)
        total += heights[r] + depths[r] + (r > 0 ? rowGap : 0);
    const float axis = K(HB_OT_MATH_CONSTANT_AXIS_HEIGHT, s);
    // Centres the block on the axis: a total of 60 with the axis at 10 reaches 40 above the
    // baseline and 20 below.
    const float top = axis + total / 2;
    std::vector<float> colX(widths.size(), 0);
    float x = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        // For widths 10, 20, 10 and an em of 10, aligned columns start at 0, 10 and 50: no space
        // within a pair, two em between pairs. Otherwise they start at 0, 20 and 50.
        if (c > 0) {
            if (aligned)
                x += (c % 2 == 0) ? 2 * em : 0;
            else
                x += 1.0f * em;
        }
        colX[c] = x;
        x += widths[c];
    }
    float y = top;
    for (size_t r = 0; r + 1 < rowStart.size(); ++r) {
        // Steps from the row's top to its baseline, where the cells are placed; its depth and the
        // row gap then lead to the next top.
        y -= heights[r];
        for (uint32_t i = rowStart[r]; i < rowStart[r + 1]; ++i) {
            const Placed& p = _stack[i];
            const size_t c = size_t(p.Column);
            // Cells are centred by default and set left in cases. In an aligned block even columns
            // are set right and odd ones left, so the two halves of a pair meet.
            float dx = (widths[c] - p.B.Width) / 2;
            if (n.Flags == ENV_CASES) dx = 0;
            if (aligned) dx = (c % 2 == 0) ? widths[c] - p.B.Width : 0;
            Move(p.B, colX[c] + dx, y);
        }
        y -= depths[r] + rowGap;
    }
    _stack.resize(base);
    Box inner = Join(start);
    inner.Width = x;
    inner.Height = top;
    inner.Depth = total - top;
    char32_t open = 0, close = 0;
    switch (n.Flags) {
    case ENV_PMATRIX:
        open = U'(', close = U')';
        break;
    case ENV_BMATRIX:
        open = U'[', close = U']';
        break;
    case ENV_VMATRIX:
        open = close = U'|';
        break;
    case ENV_CASES:
        open = U'{';
        break;
    default:
        // Kinds without delimiters are finished here.
        return inner;
    }
    Box left = Delimiter(open, inner.Height, inner.Depth, s);
    // The delimiter's size depends on the block, so it is made second and the finished block moves
    // right to make room.
    Move(inner, left.Width, 0);
    float width = left.Width + inner.Width;
    if (n.Flags == ENV_CASES) width += NULL_DELIMITER * em;
    Box right = close ? Delimiter(close, inner.Height, inner.Depth, s) : Empty();
    Move(right, width, 0);
    width += right.Width;
    Box b = Join(start);
    b.Width = width;
    b.Height = std::max({inner.Height, left.Height, right.Height});
    b.Depth = std::max({inner.Depth, left.Depth, right.Depth});
    return b;
}

} // namespace Orvana::Math
