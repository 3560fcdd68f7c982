#pragma once
// Checking a formula's source without laying it out (the content checker, `orvana-math check`).
#include <optional>
#include <string>
#include <string_view>

namespace Orvana::Math {

struct ParseError {
    int Column = 1;      // 1-based, counted in characters (UTF-8 code points) of the source
    std::string Message; // one line, e.g. "unknown command \\fracc"
    friend bool operator==(const ParseError&, const ParseError&) = default;
};

// Nothing when the source parses; otherwise where and why it does not. Never throws.
std::optional<ParseError> CheckFormula(std::string_view source);

} // namespace Orvana::Math
