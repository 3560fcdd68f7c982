/*
 * Recursive-descent parser that turns formula source into a tree of nodes stored by index in an
 * Ast. ParseList reads atoms and attaches their scripts until it meets a token that ends a list,
 * which it leaves unread for the construct that opened the list to accept or reject. Commands are
 * looked up by name and run through handlers, which receive the parser so that they can read
 * arguments. The first error is recorded in the tree and makes results -1, so callers check for
 * failure after a nested parse. The methods share the position, the nesting depth and the current
 * font.
 */
#include "Parser.h"

#include "Commands.h"

#include <algorithm>

namespace Orvana::Math {

namespace {

// The root list takes one level, so 59 nested braces pass and 60 fail. Commands being parsed count
// as levels too.
constexpr int MAX_DEPTH = 60; // nesting of groups and arguments; keeps the recursion bounded

// ASCII letters only, whatever the locale. This decides where a command name ends: \alpha2 is
// \alpha followed by 2.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Code is the character as typed and Drawn the one stored for it, so a typed hyphen becomes the
// minus sign U+2212.
struct CharClass {
    char32_t Code;
    char32_t Drawn;
    EAtom Atom;
};

// Characters typed as themselves; anything not listed is an ordinary symbol.
constexpr CharClass CHAR_CLASSES[] = {
    {U'+', U'+', EAtom::Bin},           {U'-', U'\u2212', EAtom::Bin},
    {U'*', U'\u2217', EAtom::Bin},      {U'=', U'=', EAtom::Rel},
    {U'<', U'<', EAtom::Rel},           {U'>', U'>', EAtom::Rel},
    {U':', U':', EAtom::Rel},           {U'(', U'(', EAtom::Open},
    {U'[', U'[', EAtom::Open},          {U')', U')', EAtom::Close},
    {U']', U']', EAtom::Close},         {U'!', U'!', EAtom::Close},
    {U'?', U'?', EAtom::Close},         {U',', U',', EAtom::Punct},
    {U';', U';', EAtom::Punct},         {U'\u00B1', U'\u00B1', EAtom::Bin},
    {U'\u00D7', U'\u00D7', EAtom::Bin}, {U'\u00B7', U'\u22C5', EAtom::Bin},
    {U'\u22C5', U'\u22C5', EAtom::Bin}, {U'\u2212', U'\u2212', EAtom::Bin},
    {U'\u00F7', U'\u00F7', EAtom::Bin}, {U'\u2248', U'\u2248', EAtom::Rel},
    {U'\u2260', U'\u2260', EAtom::Rel}, {U'\u2264', U'\u2264', EAtom::Rel},
    {U'\u2265', U'\u2265', EAtom::Rel}, {U'\u2192', U'\u2192', EAtom::Rel},
    {U'\u221D', U'\u221D', EAtom::Rel}, {U'\u2261', U'\u2261', EAtom::Rel},
};

// Null means an ordinary symbol: ParseCharAtom then keeps the typed character and the node's
// default class.
const CharClass* FindCharClass(char32_t c) {
    for (const CharClass& k : CHAR_CLASSES)
        if (k.Code == c) return &k;
    return nullptr;
}

} // namespace

// Check ast.Error before using the tree: Root is set only when the whole source was parsed, while
// nodes of a failed parse may remain.
void ParseFormula(std::string_view source, Ast& ast) {
    ast.Clear();
    Parser parser(source, ast);
    parser.Run();
}

// Parses into a temporary tree and returns just its error; an empty result means that the source
// parsed.
std::optional<ParseError> CheckFormula(std::string_view source) {
    Ast ast;
    ParseFormula(source, ast);
    return ast.Error;
}

Parser::Parser(std::string_view source, Ast& ast) : _src(source), _ast(ast) {}

// The outermost list may end only at the end of the source. Other stops have nothing to close
// here, so x} fails with "unexpected }" at column 2.
void Parser::Run() {
    EStop stop = EStop::None;
    const int32_t root = ParseList(stop);
    if (Failed()) return;
    if (stop != EStop::End) {
        StopError(stop);
        return;
    }
    _ast.Root = root;
}

// Nodes link to one another by index, with -1 for none, so the links survive growth of the array.
// For the same reason the code here fetches a node again through At after a call that can add
// nodes, instead of holding a reference.
int32_t Parser::NewNode(ENode kind) {
    _ast.Nodes.emplace_back();
    _ast.Nodes.back().Kind = kind;
    return int32_t(_ast.Nodes.size() - 1);
}

// Records the first error and ignores later ones. It returns -1 so that callers can pass the
// result straight on.
int32_t Parser::Fail(size_t at, std::string message) {
    if (Failed()) return -1;
    // Columns count characters: continuation bytes of UTF-8 do not start one.
    int column = 1;
    // The offset counts bytes and the column characters, from 1. In é} the brace is at byte 2, but
    // the second byte of é is not counted, so its column is 2.
    for (size_t i = 0; i < std::min(at, _src.size()); ++i)
        if ((static_cast<unsigned char>(_src[i]) & 0xC0) != 0x80) ++column;
    _ast.Error = ParseError{column, std::move(message)};
    return -1;
}

// Strict decoder for one character. pos must lie inside the source, as the first byte is read
// unchecked. length is set only on success, while c may hold a partial value after a failure.
bool Parser::DecodeAt(size_t pos, char32_t& c, size_t& length) const {
    const auto* s = reinterpret_cast<const unsigned char*>(_src.data());
    const size_t n = _src.size();
    const unsigned char b = s[pos];
    if (b < 0x80) {
        c = b;
        length = 1;
        return true;
    }
    int extra = 0;
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        c = b & 0x07;
    } else {
        return false;
    }
    if (pos + size_t(extra) >= n) return false;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char cb = s[pos + size_t(i)];
        if ((cb & 0xC0) != 0x80) return false;
        c = (c << 6) | (cb & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t MIN_FOR[] = {0, 0x80, 0x800, 0x10000};
    // The bytes C0 AF decode to 0x2F, below the 0x80 that a two-byte form must reach, and are
    // refused.
    if (c < MIN_FOR[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    length = size_t(extra) + 1;
    return true;
}

// Meant for ASCII text, since each char becomes one code point. begin and end delimit a half-open
// range of indices in _ast.Text.
void Parser::PushText(std::string_view text, uint32_t& begin, uint32_t& end) {
    begin = uint32_t(_ast.Text.size());
    for (const char ch : text)
        _ast.Text.push_back(char32_t(ch));
    end = uint32_t(_ast.Text.size());
}

void Parser::SkipSpaces() {
    while (_pos < _src.size() && IsSpace(_src[_pos]))
        ++_pos;
}

// Tells whether a command starts at _pos, without moving. The name leaves out the backslash. It is
// empty when the backslash is the last character, and a single character when no letter follows,
// as in \, for example.
bool Parser::PeekCommand(std::string_view& name) const {
    if (_pos >= _src.size() || _src[_pos] != '\\') return false;
    size_t p = _pos + 1;
    if (p >= _src.size()) {
        name = {};
        return true;
    }
    if (!IsLetter(_src[p])) {
        // One character, all of its UTF-8 bytes, so messages quote it whole.
        size_t e = p + 1;
        while (e < _src.size() && (static_cast<unsigned char>(_src[e]) & 0xC0) == 0x80 && e - p < 4)
            ++e;
        name = _src.substr(p, (static_cast<unsigned char>(_src[p]) & 0x80) ? e - p : 1);
        return true;
    }
    size_t e = p;
    while (e < _src.size() && IsLetter(_src[e]))
        ++e;
    name = _src.substr(p, e - p);
    return true;
}

// Must be called at a backslash and moves past it and the name. Spaces after the name stay unread,
// so in text the space after \quad is kept.
std::string_view Parser::ReadCommandName() {
    std::string_view name;
    PeekCommand(name);
    _pos += 1 + name.size();
    return name;
}

// Skips spaces and tells whether the next token ends a list. The token is not consumed, because
// its meaning depends on who opened the list: & separates cells in an environment but is an error
// in a braced group.
Parser::EStop Parser::PeekStop() {
    SkipSpaces();
    if (_pos >= _src.size()) return EStop::End;
    const char c = _src[_pos];
    if (c == '}') return EStop::CloseBrace;
    if (c == '&') return EStop::Ampersand;
    std::string_view name;
    if (!PeekCommand(name)) return EStop::None;
    if (name == "\\") return EStop::NewRow;
    if (name == "right") return EStop::Right;
    if (name == "middle") return EStop::Middle;
    if (name == "end") return EStop::EndEnv;
    return EStop::None;
}

// Expects _pos to be still at the stop token, so that the reported column points to it.
int32_t Parser::StopError(EStop stop) {
    switch (stop) {
    case EStop::CloseBrace:
        return Fail(_pos, "unexpected }");
    case EStop::Ampersand:
        return Fail(_pos, "& outside a matrix or aligned block");
    case EStop::NewRow:
        return Fail(_pos, "\\\\ outside a matrix or aligned block");
    case EStop::Right:
        return Fail(_pos, "\\right without \\left");
    case EStop::Middle:
        return Fail(_pos, "\\middle without \\left");
    case EStop::EndEnv:
        return Fail(_pos, "\\end without \\begin");
    case EStop::End:
        return Fail(_pos, "unexpected end of formula");
    case EStop::None:
        break;
    }
    return Fail(_pos, "unexpected input");
}

// Children form a singly linked list: First in the parent, then Next from node to node. last
// belongs to the caller and must start at -1 for a new parent. A negative node is skipped and
// leaves the chain as it was.
void Parser::Append(int32_t list, int32_t& last, int32_t node) {
    if (node < 0) return;
    if (last < 0)
        At(list).First = node;
    else
        At(last).Next = node;
    last = node;
}

// On success stop names the token waiting at _pos; after a failure it must not be relied on. An
// empty list is valid, as in {}.
int32_t Parser::ParseList(EStop& stop) {
    if (++_depth > MAX_DEPTH) {
        --_depth;
        return Fail(_pos, "formula nested too deeply");
    }
    const int32_t list = NewNode(ENode::List);
    int32_t last = -1;
    while (!Failed()) {
        stop = PeekStop();
        if (stop != EStop::None) break;
        const int32_t atom = ParseAtom();
        if (Failed()) break;
        Append(list, last, AttachScripts(atom));
    }
    // Reached on success and on failure alike, so the depth count stays balanced.
    --_depth;
    return Failed() ? -1 : list;
}

int32_t Parser::ParseRestOfList() {
    EStop stop = EStop::None;
    return ParseList(stop); // the caller's loop sees the stop again
}

// Returns base itself when no script follows, otherwise a Scripts node with the base in A, the
// subscript in B, the superscript in C and the primes in First. The two scripts may come in either
// order, so x_1^2 and x^2_1 fill the fields alike.
int32_t Parser::AttachScripts(int32_t base) {
    if (Failed() || base < 0) return base;
    // \limits and \nolimits change the operator just before them.
    for (;;) {
        SkipSpaces();
        std::string_view name;
        if (!PeekCommand(name) || (name != "limits" && name != "nolimits")) break;
        const size_t at = _pos;
        ReadCommandName();
        Node& b = At(base);
        if (b.Kind != ENode::BigOp && b.Kind != ENode::OpName)
            return Fail(at, "\\" + std::string(name) + " must follow an operator");
        // With several of these in a row the last one wins.
        b.Flags = name == "limits" ? LIMITS_ALWAYS : LIMITS_NEVER;
    }
    int32_t sub = -1, sup = -1;
    int32_t primes = -1, lastPrime = -1;
    for (;;) {
        SkipSpaces();
        if (_pos >= _src.size()) break;
        const char c = _src[_pos];
        const size_t at = _pos;
        if (c == '\'') {
            if (sup >= 0 || sub >= 0) return Fail(at, "primes go before the scripts");
            // The prime list outlives one pass of the loop, so primes separated by spaces still
            // join it. f''^2 gives two primes in First and 2 as the superscript.
            if (primes < 0) primes = NewNode(ENode::List);
            while (_pos < _src.size() && _src[_pos] == '\'') {
                ++_pos;
                const int32_t p = NewNode(ENode::Char);
                At(p).Code = U'\u2032';
                At(p).Font = EFont::Roman;
                Append(primes, lastPrime, p);
            }
            continue;
        }
        if (c != '^' && c != '_') break;
        ++_pos;
        // Takes a single atom: in x^12 the superscript is 1, and 2 becomes the next item of the
        // list.
        const int32_t arg = ParseArgument(c == '^' ? "^" : "_", at);
        if (Failed()) return -1;
        if (c == '^') {
            if (sup >= 0) return Fail(at, "double superscript");
            sup = arg;
        } else {
            if (sub >= 0) return Fail(at, "double subscript");
            sub = arg;
        }
    }
    if (sub < 0 && sup < 0 && primes < 0) return base;
    const int32_t s = NewNode(ENode::Scripts);
    At(s).A = base;
    At(s).B = sub;
    At(s).C = sup;
    At(s).First = primes;
    return s;
}

// Reads one item without its scripts, which the list loops attach afterwards.
int32_t Parser::ParseAtom() {
    SkipSpaces();
    const size_t at = _pos;
    if (_pos >= _src.size()) return Fail(at, "unexpected end of formula");
    const char c = _src[_pos];
    if (c == '{') {
        ++_pos;
        EStop stop = EStop::None;
        // ParseList stops in front of the closing brace, which is consumed below. If the source
        // ends first, the error points to the opening brace.
        const int32_t group = ParseList(stop);
        if (Failed()) return -1;
        if (stop != EStop::CloseBrace) {
            if (stop == EStop::End) return Fail(at, "unclosed {");
            return StopError(stop);
        }
        ++_pos;
        return group;
    }
    if (c == '^' || c == '_' || c == '\'') {
        // A script with nothing before it attaches to an empty base.
        const int32_t empty = NewNode(ENode::List);
        // The script mark stays unread here. AttachScripts, which the list loops call next,
        // consumes it; without that call the loop would not advance.
        return empty;
    }
    if (c == '\\') return ParseCommandAtom();
    return ParseCharAtom();
}

// The name is consumed before the handler runs, while at keeps the position of the backslash for
// error messages.
int32_t Parser::ParseCommandAtom() {
    const size_t at = _pos;
    const std::string_view name = ReadCommandName();
    if (name.empty()) return Fail(at, "a backslash ends the formula");
    const Command* command = FindCommand(name);
    if (!command) return Fail(at, "unknown command \\" + std::string(name));
    // Counted here as well as in ParseList, because a command used as the unbraced argument of
    // another recurses through ParseArgument and ParseAtom with no list in between.
    if (++_depth > MAX_DEPTH) {
        --_depth;
        return Fail(at, "formula nested too deeply");
    }
    const int32_t node = command->Handler(*this, *command, at);
    --_depth;
    return Failed() ? -1 : node;
}

int32_t Parser::ParseCharAtom() {
    const size_t at = _pos;
    char32_t c = 0;
    size_t length = 0;
    if (!DecodeAt(_pos, c, length)) return Fail(at, "invalid UTF-8");
    _pos += length;
    switch (c) {
    case U'#':
        return Fail(at, "# is not allowed here");
    case U'$':
        return Fail(at, "$ inside a formula (write \\$ for a dollar sign)");
    case U'%':
        return Fail(at, "% starts a comment (write \\% for a percent sign)");
    case U'~': {
        const int32_t n = NewNode(ENode::Space);
        At(n).Value = 1.0f / 3.0f;
        return n;
    }
    default:
        break;
    }
    // ParseAtom has already skipped spaces, tabs and line breaks, so this catches the other
    // control codes.
    if (c < 0x20 || c == 0x7F) return Fail(at, "control character in formula");
    const int32_t n = NewNode(ENode::Char);
    Node& node = At(n);
    node.Code = c;
    // The font in force at this point; ParseArgumentInFont changes it for the length of one
    // argument.
    node.Font = _font;
    if (const CharClass* k = FindCharClass(c)) {
        node.Code = k->Drawn;
        node.Atom = k->Atom;
    }
    return n;
}

// Accepts a braced group or a single atom, so 12 after a command supplies just 1. If the source
// ends, the error points to at, where the command began; otherwise it points to the token found
// instead of an argument.
int32_t Parser::ParseArgument(std::string_view command, size_t at) {
    SkipSpaces();
    if (_pos >= _src.size()) return Fail(at, "missing argument for " + std::string(command));
    const char c = _src[_pos];
    // Without the test for ^ and _, ParseAtom would return an empty base for them and hide the
    // missing argument.
    if (c == '}' || c == '&' || c == '^' || c == '_')
        return Fail(_pos, "missing argument for " + std::string(command));
    if (c == '{') return ParseAtom();
    std::string_view name;
    if (PeekCommand(name) && (name == "\\" || name == "right" || name == "middle" || name == "end"))
        return Fail(_pos, "missing argument for " + std::string(command));
    return ParseAtom();
}

// The saved font is restored after a failure too. With nested calls the inner font ends with its
// argument and the outer one resumes.
int32_t Parser::ParseArgumentInFont(std::string_view command, size_t at, EFont font) {
    const EFont saved = _font;
    _font = font;
    const int32_t n = ParseArgument(command, at);
    _font = saved;
    return n;
}

// Takes the text as it stands, without parsing it as a formula. The first } ends it, with no
// regard to nesting: {a{b}} gives a{b. Spaces at both ends are trimmed, so { matrix } reads as
// matrix. raw is set only on success.
bool Parser::ParseRawArgument(std::string_view command, size_t at, std::string_view& raw) {
    SkipSpaces();
    if (_pos >= _src.size() || _src[_pos] != '{') {
        Fail(_pos >= _src.size() ? at : _pos, "missing {…} after \\" + std::string(command));
        return false;
    }
    const size_t open = _pos;
    const size_t close = _src.find('}', open + 1);
    if (close == std::string_view::npos) {
        Fail(open, "unclosed {");
        return false;
    }
    raw = _src.substr(open + 1, close - open - 1);
    while (!raw.empty() && IsSpace(raw.front()))
        raw.remove_prefix(1);
    while (!raw.empty() && IsSpace(raw.back()))
        raw.remove_suffix(1);
    _pos = close + 1;
    return true;
}

// Appends decoded characters to _ast.Text and returns their half-open index range. Inner braces
// must balance but are not stored: {a{b}c} gives abc. Runs of spaces are kept as typed. On failure
// end is not set, and characters already appended remain.
bool Parser::ParseTextArgument(std::string_view command, size_t at, uint32_t& begin, uint32_t& end) {
    SkipSpaces();
    if (_pos >= _src.size() || _src[_pos] != '{') {
        Fail(_pos >= _src.size() ? at : _pos, "missing {…} after \\" + std::string(command));
        return false;
    }
    const size_t open = _pos++;
    begin = uint32_t(_ast.Text.size());
    int depth = 1;
    while (_pos < _src.size()) {
        const char c = _src[_pos];
        if (c == '{') {
            ++depth;
            ++_pos;
            continue;
        }
        if (c == '}') {
            ++_pos;
            if (--depth == 0) {
                end = uint32_t(_ast.Text.size());
                return true;
            }
            continue;
        }
        if (c == '\\') {
            // Escaped characters stand for themselves; other commands are not text.
            const size_t cmd = _pos;
            // The bounds test comes first because the backslash may be the last character. A
            // double backslash and an escaped space both store a space; the other characters store
            // themselves.
            if (_pos + 1 < _src.size() &&
                std::string_view("%${}_&# \\").find(_src[_pos + 1]) != std::string_view::npos) {
                _ast.Text.push_back(_src[_pos + 1] == '\\' ? U' ' : char32_t(_src[_pos + 1]));
                _pos += 2;
                continue;
            }
            const std::string_view name = ReadCommandName();
            if (name == "," || name == ";" || name == ":" || name == "quad") {
                _ast.Text.push_back(name == "quad" ? U'\u2003' : U'\u2009');
                continue;
            }
            Fail(cmd, "\\" + std::string(name) + " is not allowed in text");
            return false;
        }
        char32_t ch = 0;
        size_t length = 0;
        if (!DecodeAt(_pos, ch, length)) {
            Fail(_pos, "invalid UTF-8");
            return false;
        }
        // A line break is refused here, though between formula symbols it counts as a space.
        if (ch < 0x20 && ch != U'\t') {
            Fail(_pos, "control character in formula");
            return false;
        }
        _ast.Text.push_back(ch == U'\t' || ch == U'~' ? U' ' : ch);
        _pos += length;
    }
    Fail(open, "unclosed {");
    return false;
}

// Returns -1 without an error when no [ follows, so callers need Failed() to tell that from a bad
// argument. ParseList would not do here, as it takes ] for an ordinary closing symbol. A ] inside
// braces belongs to the group: [{]}] yields a group that holds ].
int32_t Parser::ParseOptionalArgument() {
    SkipSpaces();
    if (_pos >= _src.size() || _src[_pos] != '[') return -1;
    const size_t open = _pos++;
    // The list ends at the matching ]: parse items until one is next at this level.
    const int32_t list = NewNode(ENode::List);
    int32_t last = -1;
    while (!Failed()) {
        SkipSpaces();
        if (_pos >= _src.size()) return Fail(open, "unclosed [");
        if (_src[_pos] == ']') {
            ++_pos;
            return list;
        }
        const EStop stop = PeekStop();
        if (stop != EStop::None) return StopError(stop);
        const int32_t atom = ParseAtom();
        if (Failed()) return -1;
        Append(list, last, AttachScripts(atom));
    }
    return -1;
}

// Reads one delimiter, typed as a character or as a command. A code of 0 stands for the dot, the
// empty delimiter of TeX. Typed < and > give the same angle brackets as \langle and \rangle.
bool Parser::ParseDelimiter(std::string_view command, size_t at, char32_t& code) {
    SkipSpaces();
    if (_pos >= _src.size()) {
        Fail(at, "missing delimiter after \\" + std::string(command));
        return false;
    }
    const size_t here = _pos;
    std::string_view name;
    if (PeekCommand(name)) {
        ReadCommandName();
        struct Named {
            std::string_view Name;
            char32_t Code;
        };
        static constexpr Named NAMED[] = {
            {"{", U'{'},
            {"}", U'}'},
            {"lbrace", U'{'},
            {"rbrace", U'}'},
            {"|", U'\u2016'},
            {"Vert", U'\u2016'},
            {"vert", U'|'},
            {"lvert", U'|'},
            {"rvert", U'|'},
            {"lVert", U'\u2016'},
            {"rVert", U'\u2016'},
            {"langle", U'\u27E8'},
            {"rangle", U'\u27E9'},
            {"lfloor", U'\u230A'},
            {"rfloor", U'\u230B'},
            {"lceil", U'\u2308'},
            {"rceil", U'\u2309'},
            {"lbrack", U'['},
            {"rbrack", U']'},
            {"backslash", U'\\'},
            {"uparrow", U'\u2191'},
            {"downarrow", U'\u2193'},
            {"updownarrow", U'\u2195'},
        };
        for (const Named& n : NAMED)
            if (n.Name == name) {
                code = n.Code;
                return true;
            }
        Fail(here, "\\" + std::string(name) + " is not a delimiter");
        return false;
    }
    char32_t c = 0;
    size_t length = 0;
    if (!DecodeAt(_pos, c, length)) {
        Fail(here, "invalid UTF-8");
        return false;
    }
    static constexpr std::u32string_view DELIMS = U"()[]|./<>\u27E8\u27E9\u2016";
    if (DELIMS.find(c) == std::u32string_view::npos) {
        Fail(here, "not a delimiter after \\" + std::string(command));
        return false;
    }
    _pos += length;
    code = c == U'<' ? U'\u27E8' : c == U'>' ? U'\u27E9' : c == U'.' ? 0 : c;
    return true;
}

// Expects \left to be consumed already. \left( a \middle| b \right) gives the children List a,
// Middle | and List b, with ( in Code and ) in Code2. Empty segments are kept as lists, so a
// Middle stands between two lists. An inner \left is parsed by its own call, which also consumes
// its \right.
int32_t Parser::ParseLeftRight(size_t at) {
    const int32_t node = NewNode(ENode::Delimited);
    char32_t open = 0;
    if (!ParseDelimiter("left", at, open)) return -1;
    At(node).Code = open;
    int32_t last = -1;
    for (;;) {
        EStop stop = EStop::None;
        const int32_t segment = ParseList(stop);
        if (Failed()) return -1;
        Append(node, last, segment);
        const size_t here = _pos;
        if (stop == EStop::Right) {
            ReadCommandName();
            char32_t close = 0;
            if (!ParseDelimiter("right", here, close)) return -1;
            At(node).Code2 = close;
            return node;
        }
        if (stop == EStop::Middle) {
            ReadCommandName();
            char32_t mid = 0;
            if (!ParseDelimiter("middle", here, mid)) return -1;
            const int32_t m = NewNode(ENode::Middle);
            At(m).Code = mid;
            Append(node, last, m);
            continue;
        }
        if (stop == EStop::End) return Fail(at, "\\left without \\right");
        return StopError(stop);
    }
}

int32_t Parser::ParseEnvironment(size_t at) {
    std::string_view name;
    if (!ParseRawArgument("begin", at, name)) return -1;
    const Environment* env = FindEnvironment(name);
    if (!env) return Fail(at, "unknown environment " + std::string(name));
    const int32_t array = NewNode(ENode::Array);
    At(array).Flags = env->Kind;
    int32_t lastRow = -1;
    int32_t row = NewNode(ENode::Row);
    int32_t lastCell = -1;
    Append(array, lastRow, row);
    for (;;) {
        EStop stop = EStop::None;
        const int32_t cell = ParseList(stop);
        if (Failed()) return -1;
        Append(row, lastCell, cell);
        const size_t here = _pos;
        switch (stop) {
        case EStop::Ampersand:
            ++_pos;
            continue;
        case EStop::NewRow:
            ReadCommandName();
            row = NewNode(ENode::Row);
            // Makes the next cell the First of the new row; otherwise it would be chained to the
            // last cell of the previous one.
            lastCell = -1;
            Append(array, lastRow, row);
            continue;
        case EStop::EndEnv: {
            ReadCommandName();
            std::string_view endName;
            if (!ParseRawArgument("end", here, endName)) return -1;
            // Both names were trimmed by ParseRawArgument, so spaces inside the braces do not
            // matter.
            if (endName != name)
                return Fail(here, "\\end{" + std::string(endName) + "} does not match \\begin{" +
                                      std::string(name) + "}");
            return array;
        }
        case EStop::End:
            return Fail(at, "\\begin{" + std::string(name) + "} without \\end");
        default:
            return StopError(stop);
        }
    }
}

} // namespace Orvana::Math
