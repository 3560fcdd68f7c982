#pragma once
// One test of a text, with the term that describes it to the reader.
#include <string>

namespace Orvana::UI::Validation {

class ITextValidator {
public:
    virtual ~ITextValidator() = default;
    virtual const std::string& Condition() const = 0;
    virtual bool Validate(const std::string& text) = 0;
};

} // namespace Orvana::UI::Validation
