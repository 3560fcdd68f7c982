#pragma once
// Runs its validator and draws the line: a tinted success or failure sign, then the condition's
// text in the current language, in the good or bad colour.
#include "UI/Validation/IValidateCondition.h"

#include <Orvana/Core/Reflected.h>
#include <Orvana/UI/Graphics.h>

#include <memory>

namespace Orvana::UI::Validation {

class ValidateCondition final : public Reflected, public IValidateCondition {
public:
    std::unique_ptr<ITextValidator> ValidatorRecord;
    Ref<UI::Text> Display;

    ITextValidator* Validator() const override { return ValidatorRecord.get(); }
    bool Validate(const ITextProvider& provider) override;

    // The line for a result: "<color=#RRGGBB><sprite=1|0 tint=1><indent=2em>message</indent></color>".
    static std::string FormatLine(bool ok, Color color, const std::string& message);
};

void RegisterValidateConditionType();

} // namespace Orvana::UI::Validation
