#pragma once
// Recursive-descent parser over UTF-8 formula source. Command handlers (Commands.cpp) call back
// into it for their arguments.
#include "MathAst.h"

#include <string>
#include <string_view>

namespace Orvana::Math {

struct Command;

class Parser {
public:
    // What ended a list.
    enum class EStop { None, End, CloseBrace, Ampersand, NewRow, Right, Middle, EndEnv };

    Parser(std::string_view source, Ast& ast);
    void Run();

    // -- For command handlers ------------------------------------------------------------------
    int32_t NewNode(ENode kind);
    Node& At(int32_t index) { return _ast.Nodes[size_t(index)]; }
    bool Failed() const { return _ast.Error.has_value(); }
    // Records the first error only; always returns -1 so handlers can `return Fail(...)`.
    int32_t Fail(size_t at, std::string message);

    // A braced group or a single token, as a node.
    int32_t ParseArgument(std::string_view command, size_t at);
    // The same, parsed with the given alphabet.
    int32_t ParseArgumentInFont(std::string_view command, size_t at, EFont font);
    // {…} read as plain text (escapes resolved, spaces kept) into the text pool.
    bool ParseTextArgument(std::string_view command, size_t at, uint32_t& begin, uint32_t& end);
    // {…} as a raw string: environment names, colours.
    bool ParseRawArgument(std::string_view command, size_t at, std::string_view& raw);
    // [...] when present; -1 and no error when absent.
    int32_t ParseOptionalArgument();
    // A delimiter after \left, \right, \middle or \big: a character or a delimiter command.
    bool ParseDelimiter(std::string_view command, size_t at, char32_t& code);
    // The list after a command that applies to the rest of the group (\color{c} without braces).
    int32_t ParseRestOfList();
    int32_t ParseLeftRight(size_t at);
    int32_t ParseEnvironment(size_t at);

    // Appends ASCII text to the text pool.
    void PushText(std::string_view text, uint32_t& begin, uint32_t& end);
    EFont CurrentFont() const { return _font; }
    void SkipSpaces();
    size_t Position() const { return _pos; }
    std::string_view Source() const { return _src; }

private:
    int32_t ParseList(EStop& stop);
    int32_t ParseAtom();
    int32_t ParseCommandAtom();
    int32_t ParseCharAtom();
    int32_t AttachScripts(int32_t base);
    EStop PeekStop();
    bool PeekCommand(std::string_view& name) const;
    std::string_view ReadCommandName();
    bool DecodeAt(size_t pos, char32_t& c, size_t& length) const;
    void Append(int32_t list, int32_t& last, int32_t node);
    int32_t StopError(EStop stop);

    std::string_view _src;
    size_t _pos = 0;
    Ast& _ast;
    int _depth = 0;
    EFont _font = EFont::Math;
};

} // namespace Orvana::Math
