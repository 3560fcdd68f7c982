#pragma once
// A validator paired with the line that shows its result.
#include "UI/Validation/ITextProvider.h"
#include "UI/Validation/ITextValidator.h"

namespace Orvana::UI::Validation {

class IValidateCondition {
public:
    virtual ~IValidateCondition() = default;
    virtual ITextValidator* Validator() const = 0;
    virtual bool Validate(const ITextProvider& provider) = 0;
};

} // namespace Orvana::UI::Validation
