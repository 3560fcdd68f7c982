#pragma once
// The command table: every backslash command the parser knows, with the handler that parses it
// and the data that handler needs. The parser looks names up here and never tests them itself.
#include "MathAst.h"

#include <string_view>

namespace Orvana::Math {

class Parser;
struct Command;

// Parses what follows the command's name; returns the new node, or -1 after reporting an error.
using CommandHandler = int32_t (*)(Parser& parser, const Command& command, size_t at);

struct Command {
    std::string_view Name; // without the backslash
    CommandHandler Handler = nullptr;
    char32_t Code = 0;
    EAtom Atom = EAtom::Ord;
    uint8_t Flags = 0;
    float Value = 0;
};

const Command* FindCommand(std::string_view name);

struct Environment {
    std::string_view Name;
    uint8_t Kind = ENV_MATRIX;
};
const Environment* FindEnvironment(std::string_view name);

// A named colour of \color and \textcolor, or "#RRGGBB" / "RRGGBB".
bool ParseColorName(std::string_view name, Render::Color& color);

} // namespace Orvana::Math
