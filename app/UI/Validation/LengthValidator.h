#pragma once
// At least Length characters, counted as 16-bit text units.
#include "UI/Validation/ITextValidator.h"

#include <Orvana/Core/Reflected.h>

namespace Orvana::UI::Validation {

class LengthValidator final : public Reflected, public ITextValidator {
public:
    int Length = 0;
    std::string _condition;

    const std::string& Condition() const override { return _condition; }
    bool Validate(const std::string& text) override;

    // UTF-16 units of a UTF-8 text: characters beyond the basic plane count twice.
    static int Utf16Length(const std::string& utf8);
};

void RegisterLengthValidatorType();

} // namespace Orvana::UI::Validation
