/*
 * Maps the name of a backslash command to a parse step: a constant table pairs names with a
 * handler and the code, atom, flags and value that handler reads. FindCommand searches a copy of
 * the table sorted at compile time; the handler it finds reads any arguments through the Parser
 * and adds nodes to the tree. A handler returns the index of the node that stands for the command,
 * or -1 once an error is reported, and callers have to pass that -1 on. Environment and colour
 * names have small tables of their own, scanned in order. The tables never change, so parsing
 * state lives in the Parser.
 */
#include "Commands.h"

#include "Parser.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Orvana::Math {

namespace {

constexpr uint8_t LETTER = 1;     // a Greek letter: follows \mathbf, \boldsymbol, \mathit
constexpr uint8_t SMART_DOTS = 2; // \dots: centred between operators and relations

// -- Handlers, one per family of commands --------------------------------------------------------

int32_t Symbol(Parser& p, const Command& c, size_t) {
    const int32_t n = p.NewNode(ENode::Char);
    Node& node = p.At(n);
    node.Code = c.Code;
    node.Atom = c.Atom;
    // Symbols keep their own shape; letters (Greek) follow the alphabet in force.
    node.Font = (c.Flags & LETTER) ? p.CurrentFont() : EFont::Roman;
    // The table's bit and the node's flag are numbered separately: SMART_DOTS is 2 and becomes
    // CHAR_SMART_DOTS, which is 1, so the byte can't simply be copied across as Unary does.
    node.Flags = (c.Flags & SMART_DOTS) ? CHAR_SMART_DOTS : 0;
    return n;
}

// The width may be negative: \! carries -3/18 em and pulls its neighbours together.
int32_t Space(Parser& p, const Command& c, size_t) {
    const int32_t n = p.NewNode(ENode::Space);
    p.At(n).Value = c.Value;
    return n;
}

// Serves \frac and \binom alike. Both read two arguments into a Frac node; a non-zero Code in the
// row, as \binom has, adds the parentheses, and a Value of 0 leaves out the bar.
int32_t Fraction(Parser& p, const Command& c, size_t at) {
    const int32_t n = p.NewNode(ENode::Frac);
    const int32_t num = p.ParseArgument(c.Name, at);
    if (num < 0) return -1;
    const int32_t den = p.ParseArgument(c.Name, at);
    if (den < 0) return -1;
    // The reference is taken only now because parsing the arguments adds nodes, and nodes sit in a
    // std::vector that may move when it grows. The index n stays valid throughout, while a
    // reference taken before the two calls could dangle.
    Node& node = p.At(n);
    node.A = num;
    node.B = den;
    node.Flags = c.Flags;
    node.Value = c.Value;
    if (c.Code == 0) return n;
    // \binom: the stack between parentheses.
    const int32_t d = p.NewNode(ENode::Delimited);
    // The children of a Delimited node are List segments or Middle nodes, so the fraction is
    // wrapped in a List first. \binom{n}{k} becomes Delimited, then List, then a Frac holding n
    // and k. Each write goes through p.At again, so no reference outlives a NewNode.
    const int32_t seg = p.NewNode(ENode::List);
    p.At(seg).First = n;
    p.At(d).First = seg;
    p.At(d).Code = U'(';
    p.At(d).Code2 = U')';
    return d;
}

int32_t Root(Parser& p, const Command& c, size_t at) {
    // The degree is optional and comes before the body, as in \sqrt[3]{x}. Without one, B is -1,
    // which is a valid tree, so failure is asked of the parser instead of being read from the
    // index.
    const int32_t degree = p.ParseOptionalArgument();
    if (p.Failed()) return -1;
    const int32_t body = p.ParseArgument(c.Name, at);
    if (body < 0) return -1;
    const int32_t n = p.NewNode(ENode::Sqrt);
    p.At(n).A = body;
    p.At(n).B = degree;
    return n;
}

int32_t Unary(Parser& p, const Command& c, size_t at) {
    // Overline, Underline, Boxed, Accent and Brace: one argument, the rest from the table.
    const int32_t body = p.ParseArgument(c.Name, at);
    if (body < 0) return -1;
    // The row stores the node kind in Value, a float, which holds such small integers exactly, so
    // the cast gives back the same ENode. An accent row also brings its character and stretch
    // flag; \overline leaves both at 0.
    const int32_t n = p.NewNode(static_cast<ENode>(c.Value));
    Node& node = p.At(n);
    node.A = body;
    node.Code = c.Code;
    node.Flags = c.Flags;
    return n;
}

int32_t OverUnder(Parser& p, const Command& c, size_t at) {
    // \overset{over}{base}, \underset{under}{base}; \stackrel's result is a relation.
    const int32_t script = p.ParseArgument(c.Name, at);
    if (script < 0) return -1;
    const int32_t base = p.ParseArgument(c.Name, at);
    if (base < 0) return -1;
    const int32_t n = p.NewNode(ENode::OverUnder);
    Node& node = p.At(n);
    node.A = base;
    (c.Flags == 1 ? node.B : node.C) = script;
    node.Atom = c.Atom;
    node.Code = c.Code; // 1: the atom comes from the table, not from the base
    return n;
}

// Flags only records where limits belong. The subscript and superscript themselves are held by a
// separate Scripts node that has the operator as its base.
int32_t BigOperator(Parser& p, const Command& c, size_t) {
    const int32_t n = p.NewNode(ENode::BigOp);
    Node& node = p.At(n);
    node.Code = c.Code;
    node.Atom = EAtom::Op;
    node.Flags = c.Flags;
    return n;
}

int32_t OperatorName(Parser& p, const Command& c, size_t) {
    const int32_t n = p.NewNode(ENode::OpName);
    Node& node = p.At(n);
    node.Atom = EAtom::Op;
    node.Flags = c.Flags;
    // The command's name doubles as the text to set, so \sin shows sin, and another function of
    // this sort needs only a row in the table.
    p.PushText(c.Name, p.At(n).TextBegin, p.At(n).TextEnd);
    return n;
}

// Unlike OperatorName, the text comes from the argument. It is read before the node is made, so a
// failed argument leaves no half-filled OpName behind.
int32_t OperatorNameArg(Parser& p, const Command& c, size_t at) {
    uint32_t b = 0, e = 0;
    if (!p.ParseTextArgument(c.Name, at, b, e)) return -1;
    const int32_t n = p.NewNode(ENode::OpName);
    Node& node = p.At(n);
    node.Atom = EAtom::Op;
    node.Flags = c.Flags;
    node.TextBegin = b;
    node.TextEnd = e;
    return n;
}

// Adds no node of its own. The alphabet has to be in force while the argument is parsed, because a
// character records its font when it is created: Symbol asks CurrentFont for Greek letters at that
// moment.
int32_t Font(Parser& p, const Command& c, size_t at) {
    return p.ParseArgumentInFont(c.Name, at, static_cast<EFont>(c.Flags));
}

int32_t TextCommand(Parser& p, const Command& c, size_t at) {
    uint32_t b = 0, e = 0;
    if (!p.ParseTextArgument(c.Name, at, b, e)) return -1;
    const int32_t n = p.NewNode(ENode::Text);
    Node& node = p.At(n);
    node.TextBegin = b;
    node.TextEnd = e;
    // The font comes from the row and not from CurrentFont, so \text inside \mathbf is still set
    // in Roman.
    node.Font = static_cast<EFont>(c.Flags);
    return n;
}

// The row for \left carries no data, since the delimiters and the segments between them are read
// by the parser, which needs only the position.
int32_t LeftRight(Parser& p, const Command&, size_t at) {
    return p.ParseLeftRight(at);
}

// Handles \right and \middle when they are reached through the table and not as part of a \left
// group. The formula then fails with a message such as "\right without \left".
int32_t Stray(Parser& p, const Command& c, size_t at) {
    return p.Fail(at, "\\" + std::string(c.Name) + " without \\left");
}

// Reads one delimiter and gives it the fixed size of its row, so no partner is required: \bigl(
// may stand without a \bigr). The row's atom makes it opening, closing, a relation or ordinary for
// spacing.
int32_t BigDelimiter(Parser& p, const Command& c, size_t at) {
    char32_t code = 0;
    if (!p.ParseDelimiter(c.Name, at, code)) return -1;
    const int32_t n = p.NewNode(ENode::FixedDelim);
    Node& node = p.At(n);
    node.Code = code;
    node.Atom = c.Atom;
    node.Value = c.Value;
    return n;
}

int32_t Begin(Parser& p, const Command&, size_t at) {
    return p.ParseEnvironment(at);
}

int32_t ColorCommand(Parser& p, const Command& c, size_t at) {
    std::string_view name;
    if (!p.ParseRawArgument(c.Name, at, name)) return -1;
    Render::Color color;
    // The colour is checked before the body is parsed, so an unknown name is reported at the
    // command itself.
    if (!ParseColorName(name, color)) return p.Fail(at, "unknown colour " + std::string(name));
    // \color{c}{x} and \textcolor{c}{x} colour x; \color{c} alone colours the rest of the group.
    p.SkipSpaces();
    // The position is tested against the end of the source first, because \color{red} may be the
    // last thing in the formula and there would be no character to look at.
    const bool braced = p.Position() < p.Source().size() && p.Source()[p.Position()] == '{';
    // Flags is 1 for \textcolor, which needs its argument whether braced or not. With
    // \color{red}{x} y only x is coloured, while \color{red} x y takes everything left in the list
    // as its body.
    const int32_t body = c.Flags || braced ? p.ParseArgument(c.Name, at) : p.ParseRestOfList();
    if (body < 0) return -1;
    const int32_t n = p.NewNode(ENode::Colored);
    p.At(n).A = body;
    p.At(n).Color = color;
    return n;
}

// Takes no body. The switch is a sibling among the nodes of its list and governs what follows it
// there, so its position in the list matters.
int32_t StyleCommand(Parser& p, const Command& c, size_t) {
    const int32_t n = p.NewNode(ENode::StyleSwitch);
    p.At(n).Flags = c.Flags;
    return n;
}

// -- The table -----------------------------------------------------------------------------------

constexpr Command Sym(std::string_view name, char32_t code, EAtom atom = EAtom::Ord, uint8_t flags = 0) {
    // The values follow the field order of Command: Name, Handler, Code, Atom, Flags, Value. These
    // helpers and the bare rows of the table depend on it, so reordering the struct would change
    // what they mean.
    return {name, Symbol, code, atom, flags, 0};
}
// LETTER is what lets \mathbf{\alpha} come out bold; a row written with Sym would stay Roman.
constexpr Command Greek(std::string_view name, char32_t code) {
    return {name, Symbol, code, EAtom::Ord, LETTER, 0};
}
constexpr Command Spc(std::string_view name, float em) {
    return {name, Space, 0, EAtom::Ord, 0, em};
}
constexpr Command Op(std::string_view name, char32_t code, uint8_t limits) {
    return {name, BigOperator, code, EAtom::Op, limits, 0};
}
// The default suits names like \sin, whose scripts sit beside them; \lim and its kind pass
// LIMITS_DISPLAY to take limits in display style.
constexpr Command Fn(std::string_view name, uint8_t limits = LIMITS_NEVER) {
    return {name, OperatorName, 0, EAtom::Op, limits, 0};
}
// The node kind travels in Value, where Unary reads it back. Fixed accents are the default, and
// \widehat differs from \hat only in asking for ACCENT_STRETCH.
constexpr Command Acc(std::string_view name, char32_t code, uint8_t flags = ACCENT_FIXED) {
    return {name, Unary, code, EAtom::Ord, flags, float(ENode::Accent)};
}
// Code stays 0 because BigDelimiter takes the character from the source, not from the row.
constexpr Command Big(std::string_view name, EAtom atom, float em) {
    return {name, BigDelimiter, 0, atom, 0, em};
}

// One mu is 1/18 em, so \, at 3 mu is about 0.167 em and \; at 5 mu about 0.278 em.
constexpr float MU = 1.0f / 18.0f;

// Rows may stand in any order, since lookups use the sorted copy, but a name must occur once:
// std::sort doesn't keep equal names in order, so which duplicate won would be left open. Names
// are case-sensitive and omit the backslash, which is why escapes such as \{ appear as "{". What
// Code, Flags and Value mean depends on the row's handler, so changing a handler means checking
// the columns too.
constexpr Command COMMANDS[] = {
    // Greek
    Greek("alpha", U'\u03B1'),
    Greek("beta", U'\u03B2'),
    Greek("gamma", U'\u03B3'),
    Greek("delta", U'\u03B4'),
    Greek("epsilon", U'\u03F5'),
    Greek("varepsilon", U'\u03B5'),
    Greek("zeta", U'\u03B6'),
    Greek("eta", U'\u03B7'),
    Greek("theta", U'\u03B8'),
    Greek("vartheta", U'\u03D1'),
    Greek("iota", U'\u03B9'),
    Greek("kappa", U'\u03BA'),
    Greek("lambda", U'\u03BB'),
    Greek("mu", U'\u03BC'),
    Greek("nu", U'\u03BD'),
    Greek("xi", U'\u03BE'),
    Greek("omicron", U'\u03BF'),
    Greek("pi", U'\u03C0'),
    Greek("varpi", U'\u03D6'),
    Greek("rho", U'\u03C1'),
    Greek("varrho", U'\u03F1'),
    Greek("sigma", U'\u03C3'),
    Greek("varsigma", U'\u03C2'),
    Greek("tau", U'\u03C4'),
    Greek("upsilon", U'\u03C5'),
    Greek("phi", U'\u03D5'),
    Greek("varphi", U'\u03C6'),
    Greek("chi", U'\u03C7'),
    Greek("psi", U'\u03C8'),
    Greek("omega", U'\u03C9'),
    Greek("Gamma", U'\u0393'),
    Greek("Delta", U'\u0394'),
    Greek("Theta", U'\u0398'),
    Greek("Lambda", U'\u039B'),
    Greek("Xi", U'\u039E'),
    Greek("Pi", U'\u03A0'),
    Greek("Sigma", U'\u03A3'),
    Greek("Upsilon", U'\u03A5'),
    Greek("Phi", U'\u03A6'),
    Greek("Psi", U'\u03A8'),
    Greek("Omega", U'\u03A9'),
    // Binary operators
    Sym("cdot", U'\u22C5', EAtom::Bin),
    Sym("times", U'\u00D7', EAtom::Bin),
    Sym("div", U'\u00F7', EAtom::Bin),
    Sym("pm", U'\u00B1', EAtom::Bin),
    Sym("mp", U'\u2213', EAtom::Bin),
    Sym("ast", U'\u2217', EAtom::Bin),
    Sym("star", U'\u22C6', EAtom::Bin),
    Sym("circ", U'\u2218', EAtom::Bin),
    Sym("bullet", U'\u2219', EAtom::Bin),
    Sym("cap", U'\u2229', EAtom::Bin),
    Sym("cup", U'\u222A', EAtom::Bin),
    Sym("wedge", U'\u2227', EAtom::Bin),
    Sym("land", U'\u2227', EAtom::Bin),
    Sym("vee", U'\u2228', EAtom::Bin),
    Sym("lor", U'\u2228', EAtom::Bin),
    Sym("oplus", U'\u2295', EAtom::Bin),
    Sym("otimes", U'\u2297', EAtom::Bin),
    Sym("setminus", U'\u2216', EAtom::Bin),
    Sym("dagger", U'\u2020', EAtom::Bin),
    Sym("ddagger", U'\u2021', EAtom::Bin),
    // Relations and arrows
    Sym("neq", U'\u2260', EAtom::Rel),
    Sym("ne", U'\u2260', EAtom::Rel),
    Sym("leq", U'\u2264', EAtom::Rel),
    Sym("le", U'\u2264', EAtom::Rel),
    Sym("geq", U'\u2265', EAtom::Rel),
    Sym("ge", U'\u2265', EAtom::Rel),
    Sym("ll", U'\u226A', EAtom::Rel),
    Sym("gg", U'\u226B', EAtom::Rel),
    Sym("approx", U'\u2248', EAtom::Rel),
    Sym("sim", U'\u223C', EAtom::Rel),
    Sym("simeq", U'\u2243', EAtom::Rel),
    Sym("cong", U'\u2245', EAtom::Rel),
    Sym("equiv", U'\u2261', EAtom::Rel),
    Sym("propto", U'\u221D', EAtom::Rel),
    Sym("doteq", U'\u2250', EAtom::Rel),
    Sym("asymp", U'\u224D', EAtom::Rel),
    Sym("lesssim", U'\u2272', EAtom::Rel),
    Sym("gtrsim", U'\u2273', EAtom::Rel),
    Sym("to", U'\u2192', EAtom::Rel),
    Sym("rightarrow", U'\u2192', EAtom::Rel),
    Sym("gets", U'\u2190', EAtom::Rel),
    Sym("leftarrow", U'\u2190', EAtom::Rel),
    Sym("Rightarrow", U'\u21D2', EAtom::Rel),
    Sym("Leftarrow", U'\u21D0', EAtom::Rel),
    Sym("leftrightarrow", U'\u2194', EAtom::Rel),
    Sym("Leftrightarrow", U'\u21D4', EAtom::Rel),
    Sym("longrightarrow", U'\u27F6', EAtom::Rel),
    Sym("longleftarrow", U'\u27F5', EAtom::Rel),
    Sym("Longrightarrow", U'\u27F9', EAtom::Rel),
    Sym("implies", U'\u27F9', EAtom::Rel),
    Sym("iff", U'\u27FA', EAtom::Rel),
    Sym("mapsto", U'\u21A6', EAtom::Rel),
    Sym("uparrow", U'\u2191', EAtom::Rel),
    Sym("downarrow", U'\u2193', EAtom::Rel),
    Sym("rightleftharpoons", U'\u21CC', EAtom::Rel),
    Sym("in", U'\u2208', EAtom::Rel),
    Sym("notin", U'\u2209', EAtom::Rel),
    Sym("ni", U'\u220B', EAtom::Rel),
    Sym("subset", U'\u2282', EAtom::Rel),
    Sym("supset", U'\u2283', EAtom::Rel),
    Sym("subseteq", U'\u2286', EAtom::Rel),
    Sym("supseteq", U'\u2287', EAtom::Rel),
    Sym("perp", U'\u27C2', EAtom::Rel),
    Sym("parallel", U'\u2225', EAtom::Rel),
    Sym("mid", U'\u2223', EAtom::Rel),
    Sym("therefore", U'\u2234', EAtom::Rel),
    Sym("because", U'\u2235', EAtom::Rel),
    Sym("colon", U':', EAtom::Punct),
    // Ordinary symbols
    Sym("infty", U'\u221E'),
    Sym("partial", U'\u2202'),
    Sym("nabla", U'\u2207'),
    Sym("hbar", U'\u210F'),
    Sym("ell", U'\u2113'),
    Sym("degree", U'\u00B0'),
    Sym("angle", U'\u2220'),
    Sym("forall", U'\u2200'),
    Sym("exists", U'\u2203'),
    Sym("emptyset", U'\u2205'),
    Sym("varnothing", U'\u2205'),
    Sym("prime", U'\u2032'),
    Sym("triangle", U'\u25B3'),
    Sym("square", U'\u25A1'),
    Sym("Re", U'\u211C'),
    Sym("Im", U'\u2111'),
    Sym("aleph", U'\u2135'),
    Sym("neg", U'\u00AC'),
    Sym("lnot", U'\u00AC'),
    Sym("top", U'\u22A4'),
    Sym("bot", U'\u22A5'),
    Sym("vert", U'|'),
    Sym("|", U'\u2016'),
    Sym("Vert", U'\u2016'),
    Sym("backslash", U'\\'),
    Sym("vdots", U'\u22EE'),
    Sym("ldots", U'\u2026', EAtom::Inner),
    Sym("dots", U'\u2026', EAtom::Inner, SMART_DOTS),
    Sym("cdots", U'\u22EF', EAtom::Inner),
    Sym("ddots", U'\u22F1', EAtom::Inner),
    Sym("langle", U'\u27E8', EAtom::Open),
    Sym("rangle", U'\u27E9', EAtom::Close),
    Sym("lvert", U'|', EAtom::Open),
    Sym("rvert", U'|', EAtom::Close),
    Sym("lVert", U'\u2016', EAtom::Open),
    Sym("rVert", U'\u2016', EAtom::Close),
    Sym("lfloor", U'\u230A', EAtom::Open),
    Sym("rfloor", U'\u230B', EAtom::Close),
    Sym("lceil", U'\u2308', EAtom::Open),
    Sym("rceil", U'\u2309', EAtom::Close),
    Sym("lbrace", U'{', EAtom::Open),
    Sym("rbrace", U'}', EAtom::Close),
    Sym("lbrack", U'[', EAtom::Open),
    Sym("rbrack", U']', EAtom::Close),
    // Escapes
    Sym("{", U'{', EAtom::Open),
    Sym("}", U'}', EAtom::Close),
    Sym("%", U'%'),
    Sym("$", U'$'),
    Sym("_", U'_'),
    Sym("&", U'&'),
    Sym("#", U'#'),
    // Spaces
    Spc(",", 3 * MU),
    Spc("thinspace", 3 * MU),
    Spc(":", 4 * MU),
    Spc(">", 4 * MU),
    Spc("medspace", 4 * MU),
    Spc(";", 5 * MU),
    Spc("thickspace", 5 * MU),
    Spc("!", -3 * MU),
    Spc("negthinspace", -3 * MU),
    Spc(" ", 1.0f / 3.0f),
    Spc("enspace", 0.5f),
    Spc("quad", 1.0f),
    Spc("qquad", 2.0f),
    // Fractions and roots
    {"frac", Fraction, 0, EAtom::Inner, FRAC_AUTO, 1},
    {"dfrac", Fraction, 0, EAtom::Inner, FRAC_DISPLAY, 1},
    {"tfrac", Fraction, 0, EAtom::Inner, FRAC_TEXT, 1},
    {"binom", Fraction, U'(', EAtom::Inner, FRAC_AUTO, 0},
    {"dbinom", Fraction, U'(', EAtom::Inner, FRAC_DISPLAY, 0},
    {"tbinom", Fraction, U'(', EAtom::Inner, FRAC_TEXT, 0},
    {"sqrt", Root},
    // Big operators
    Op("sum", U'\u2211', LIMITS_DISPLAY),
    Op("prod", U'\u220F', LIMITS_DISPLAY),
    Op("coprod", U'\u2210', LIMITS_DISPLAY),
    Op("bigcup", U'\u22C3', LIMITS_DISPLAY),
    Op("bigcap", U'\u22C2', LIMITS_DISPLAY),
    Op("bigoplus", U'\u2A01', LIMITS_DISPLAY),
    Op("bigotimes", U'\u2A02', LIMITS_DISPLAY),
    Op("int", U'\u222B', LIMITS_NEVER),
    Op("iint", U'\u222C', LIMITS_NEVER),
    Op("iiint", U'\u222D', LIMITS_NEVER),
    Op("oint", U'\u222E', LIMITS_NEVER),
    Op("oiint", U'\u222F', LIMITS_NEVER),
    // Function names
    Fn("sin"),
    Fn("cos"),
    Fn("tan"),
    Fn("cot"),
    Fn("sec"),
    Fn("csc"),
    Fn("arcsin"),
    Fn("arccos"),
    Fn("arctan"),
    Fn("sinh"),
    Fn("cosh"),
    Fn("tanh"),
    Fn("coth"),
    Fn("ln"),
    Fn("log"),
    Fn("lg"),
    Fn("exp"),
    Fn("arg"),
    Fn("deg"),
    Fn("dim"),
    Fn("ker"),
    Fn("sgn"),
    Fn("lim", LIMITS_DISPLAY),
    Fn("limsup", LIMITS_DISPLAY),
    Fn("liminf", LIMITS_DISPLAY),
    Fn("max", LIMITS_DISPLAY),
    Fn("min", LIMITS_DISPLAY),
    Fn("sup", LIMITS_DISPLAY),
    Fn("inf", LIMITS_DISPLAY),
    Fn("det", LIMITS_DISPLAY),
    Fn("gcd", LIMITS_DISPLAY),
    Fn("Pr", LIMITS_DISPLAY),
    {"operatorname", OperatorNameArg, 0, EAtom::Op, LIMITS_NEVER, 0},
    // Accents and lines over and under
    Acc("hat", U'\u0302'),
    Acc("check", U'\u030C'),
    Acc("tilde", U'\u0303'),
    Acc("acute", U'\u0301'),
    Acc("grave", U'\u0300'),
    Acc("dot", U'\u0307'),
    Acc("ddot", U'\u0308'),
    Acc("dddot", U'\u20DB'),
    Acc("breve", U'\u0306'),
    Acc("bar", U'\u0304'),
    Acc("vec", U'\u20D7'),
    Acc("widehat", U'\u0302', ACCENT_STRETCH),
    Acc("widetilde", U'\u0303', ACCENT_STRETCH),
    Acc("overrightarrow", U'\u2192', ACCENT_STRETCH),
    Acc("overleftarrow", U'\u2190', ACCENT_STRETCH),
    Acc("overleftrightarrow", U'\u2194', ACCENT_STRETCH),
    {"overline", Unary, 0, EAtom::Ord, 0, float(ENode::Overline)},
    {"underline", Unary, 0, EAtom::Ord, 0, float(ENode::Underline)},
    {"overbrace", Unary, U'\u23DE', EAtom::Ord, 0, float(ENode::Brace)},
    {"underbrace", Unary, U'\u23DF', EAtom::Ord, 1, float(ENode::Brace)},
    {"boxed", Unary, 0, EAtom::Ord, 0, float(ENode::Boxed)},
    {"overset", OverUnder, 0, EAtom::Ord, 0, 0},
    {"underset", OverUnder, 0, EAtom::Ord, 1, 0},
    {"stackrel", OverUnder, 1, EAtom::Rel, 0, 0},
    // Alphabets and text
    {"mathrm", Font, 0, EAtom::Ord, uint8_t(EFont::Roman), 0},
    {"mathbf", Font, 0, EAtom::Ord, uint8_t(EFont::Bold), 0},
    {"boldsymbol", Font, 0, EAtom::Ord, uint8_t(EFont::BoldItalic), 0},
    {"bm", Font, 0, EAtom::Ord, uint8_t(EFont::BoldItalic), 0},
    {"mathit", Font, 0, EAtom::Ord, uint8_t(EFont::Italic), 0},
    {"mathcal", Font, 0, EAtom::Ord, uint8_t(EFont::Calligraphic), 0},
    {"text", TextCommand, 0, EAtom::Ord, uint8_t(EFont::Roman), 0},
    {"textrm", TextCommand, 0, EAtom::Ord, uint8_t(EFont::Roman), 0},
    {"mbox", TextCommand, 0, EAtom::Ord, uint8_t(EFont::Roman), 0},
    {"textbf", TextCommand, 0, EAtom::Ord, uint8_t(EFont::Bold), 0},
    {"textit", TextCommand, 0, EAtom::Ord, uint8_t(EFont::Italic), 0},
    // Delimiters
    {"left", LeftRight},
    {"right", Stray},
    {"middle", Stray},
    Big("big", EAtom::Ord, 1.2f),
    Big("Big", EAtom::Ord, 1.8f),
    Big("bigg", EAtom::Ord, 2.4f),
    Big("Bigg", EAtom::Ord, 3.0f),
    Big("bigl", EAtom::Open, 1.2f),
    Big("Bigl", EAtom::Open, 1.8f),
    Big("biggl", EAtom::Open, 2.4f),
    Big("Biggl", EAtom::Open, 3.0f),
    Big("bigr", EAtom::Close, 1.2f),
    Big("Bigr", EAtom::Close, 1.8f),
    Big("biggr", EAtom::Close, 2.4f),
    Big("Biggr", EAtom::Close, 3.0f),
    Big("bigm", EAtom::Rel, 1.2f),
    Big("Bigm", EAtom::Rel, 1.8f),
    // Structure, colour and style
    {"begin", Begin},
    {"color", ColorCommand, 0, EAtom::Ord, 0, 0},
    {"textcolor", ColorCommand, 0, EAtom::Ord, 1, 0},
    {"displaystyle", StyleCommand, 0, EAtom::Ord, STYLE_D, 0},
    {"textstyle", StyleCommand, 0, EAtom::Ord, STYLE_T, 0},
    {"scriptstyle", StyleCommand, 0, EAtom::Ord, STYLE_S, 0},
    {"scriptscriptstyle", StyleCommand, 0, EAtom::Ord, STYLE_SS, 0},
};

// Runs at compile time, so the table can be grouped by topic for the reader and still be searched
// by halves, with no set-up at start-up. The array takes its length from COMMANDS and needs no
// change when rows are added.
constexpr auto SortedCommands() {
    std::array<Command, std::size(COMMANDS)> sorted{};
    std::copy(std::begin(COMMANDS), std::end(COMMANDS), sorted.begin());
    std::sort(sorted.begin(), sorted.end(),
              [](const Command& a, const Command& b) { return a.Name < b.Name; });
    return sorted;
}

// Has static lifetime, so the pointers FindCommand returns stay valid for the whole run.
constexpr auto SORTED = SortedCommands();

// Pairs the name given to \begin with the kind kept for the Array node. The list is short enough
// to scan, so its order is free.
constexpr Environment ENVIRONMENTS[] = {
    {"matrix", ENV_MATRIX},   {"pmatrix", ENV_PMATRIX}, {"bmatrix", ENV_BMATRIX},
    {"vmatrix", ENV_VMATRIX}, {"cases", ENV_CASES},     {"aligned", ENV_ALIGNED},
};

struct NamedColor {
    std::string_view Name;
    Render::Color Color;
};
// Names are matched exactly and in lower case, so "Red" is not found. Both spellings of grey are
// listed with the same value.
constexpr NamedColor COLORS[] = {
    {"black", {0, 0, 0, 255}},       {"white", {255, 255, 255, 255}}, {"red", {204, 0, 0, 255}},
    {"green", {0, 150, 0, 255}},     {"blue", {0, 60, 210, 255}},     {"cyan", {0, 170, 200, 255}},
    {"magenta", {200, 0, 170, 255}}, {"yellow", {220, 180, 0, 255}},  {"orange", {235, 120, 0, 255}},
    {"purple", {130, 30, 160, 255}}, {"brown", {140, 80, 30, 255}},   {"gray", {128, 128, 128, 255}},
    {"grey", {128, 128, 128, 255}},
};

// Returns 0 to 15, or -1 for any other character, which lets the caller test both digits of a pair
// before combining them.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

const Command* FindCommand(std::string_view name) {
    // Yields the first command whose name is not less than the one sought. The comparison has to
    // order names as SortedCommands does, or the search could miss names that are present.
    const auto it = std::lower_bound(SORTED.begin(), SORTED.end(), name,
                                     [](const Command& c, std::string_view n) { return c.Name < n; });
    // The position found may be the end or merely the next name in order: looking for "foo" lands
    // on "forall", so equality is checked before a pointer is returned.
    return it != SORTED.end() && it->Name == name ? &*it : nullptr;
}

// Returns null for an unknown name; otherwise the pointer is into the constant table and needs no
// release.
const Environment* FindEnvironment(std::string_view name) {
    for (const Environment& e : ENVIRONMENTS)
        if (e.Name == name) return &e;
    return nullptr;
}

// Tries the names first, then six hex digits of either case. The output is written only on
// success, so a caller's colour is untouched when false comes back.
bool ParseColorName(std::string_view name, Render::Color& color) {
    for (const NamedColor& c : COLORS)
        if (c.Name == name) {
            color = c.Color;
            return true;
        }
    // Only one leading # is dropped, and only from this by-value copy of the view, so the caller's
    // text keeps it for an error message.
    if (!name.empty() && name.front() == '#') name.remove_prefix(1);
    if (name.size() != 6) return false;
    uint8_t v[3];
    for (int i = 0; i < 3; ++i) {
        // Digits 2i and 2i+1 form channel i, high digit first: "#1A2b3C" gives 1*16+10 = 26, then
        // 43, then 60. The length check above keeps both indices inside the name.
        const int hi = HexDigit(name[size_t(2 * i)]), lo = HexDigit(name[size_t(2 * i + 1)]);
        if (hi < 0 || lo < 0) return false;
        v[i] = uint8_t(hi * 16 + lo);
    }
    color = {v[0], v[1], v[2], 255};
    return true;
}

} // namespace Orvana::Math
