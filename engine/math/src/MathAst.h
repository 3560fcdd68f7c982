#pragma once
// The parsed form of a formula: nodes in one array, children linked by index.
#include "Orvana/Math/ParseError.h"
#include "Orvana/Render/RenderTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Orvana::Math {

// TeX's atom kinds; the spacing between neighbours depends on them.
enum class EAtom : uint8_t { Ord, Op, Bin, Rel, Open, Close, Punct, Inner };

// Alphabets a character is mapped to before the font looks it up.
enum class EFont : uint8_t { Math, Roman, Bold, BoldItalic, Italic, Calligraphic };

enum class ENode : uint8_t {
    List,        // children First..; a braced group is an Ord
    Char,        // Code in Font
    Text,        // code points TextBegin..TextEnd of the pool, upright, spaces kept
    Space,       // Value em (mu already converted)
    Frac,        // A over B; Flags: FRAC_*; Value: bar thickness factor (0 for none)
    Sqrt,        // A under the radical, B the degree or -1
    Scripts,     // A base (or -1), B subscript, C superscript
    BigOp,       // Code; Flags: LIMITS_*
    OpName,      // text TextBegin..TextEnd upright; Flags: LIMITS_*
    Delimited,   // \left Code ... \middle ... \right Code2: children are segments (List) and Middle nodes
    Middle,      // Code
    FixedDelim,  // \big and friends: Code at Value em
    Accent,      // A body; Code the accent; Flags: ACCENT_*
    Overline,    // A
    Underline,   // A
    Brace,       // A body; Code the brace; Flags: 1 under
    OverUnder,   // A base, B set under it, C set over it (\overset, \underset, \stackrel)
    Boxed,       // A
    Colored,     // A body in Color
    StyleSwitch, // Flags: the style the rest of the list is set in
    Array,       // children Row nodes; Flags: the environment
    Row,         // children cells (List)
};

enum : uint8_t { CHAR_SMART_DOTS = 1 }; // Char flags
enum : uint8_t { FRAC_AUTO = 0, FRAC_DISPLAY = 1, FRAC_TEXT = 2 };
enum : uint8_t { LIMITS_DISPLAY = 0, LIMITS_ALWAYS = 1, LIMITS_NEVER = 2 };
enum : uint8_t { ACCENT_FIXED = 0, ACCENT_STRETCH = 1 };
enum : uint8_t { STYLE_D = 0, STYLE_T = 1, STYLE_S = 2, STYLE_SS = 3 };
enum : uint8_t { ENV_MATRIX, ENV_PMATRIX, ENV_BMATRIX, ENV_VMATRIX, ENV_CASES, ENV_ALIGNED };

struct Node {
    ENode Kind = ENode::List;
    EAtom Atom = EAtom::Ord;
    EFont Font = EFont::Math;
    uint8_t Flags = 0;
    char32_t Code = 0;
    char32_t Code2 = 0;
    int32_t A = -1, B = -1, C = -1;
    int32_t First = -1; // first child
    int32_t Next = -1;  // next sibling
    float Value = 0;
    uint32_t TextBegin = 0, TextEnd = 0;
    Render::Color Color;
};

struct Ast {
    std::vector<Node> Nodes;
    std::vector<char32_t> Text; // pool for Text and OpName nodes
    int32_t Root = -1;
    std::optional<ParseError> Error;

    void Clear() {
        Nodes.clear();
        Text.clear();
        Root = -1;
        Error.reset();
    }
};

// Parses into ast (reusing its storage). On failure ast.Error is set and the tree is unusable.
void ParseFormula(std::string_view source, Ast& ast);

} // namespace Orvana::Math
