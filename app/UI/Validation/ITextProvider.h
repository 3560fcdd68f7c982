#pragma once
// Where a condition's text comes from.
#include <string>

namespace Orvana::UI::Validation {

class ITextProvider {
public:
    virtual ~ITextProvider() = default;
    virtual std::string GetText() const = 0;
};

} // namespace Orvana::UI::Validation
