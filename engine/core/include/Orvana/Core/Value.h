#pragma once
// The argument of an authored event binding or a named call.
#include <string>
#include <variant>

namespace Orvana {

using Value = std::variant<std::monostate, bool, int, float, std::string>;

} // namespace Orvana
