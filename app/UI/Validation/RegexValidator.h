#pragma once
// The pattern matches somewhere in the text (anchor it to demand a whole-text match). ECMAScript
// dialect; a pattern that does not compile fails every text and is reported once.
#include "UI/Validation/ITextValidator.h"

#include <Orvana/Core/Reflected.h>

#include <memory>
#include <regex>

namespace Orvana::UI::Validation {

class RegexValidator final : public Reflected, public ITextValidator {
public:
    bool correct = false;
    std::string RegexMatch;
    std::string _condition;

    const std::string& Condition() const override { return _condition; }
    bool Validate(const std::string& text) override;

private:
    std::string _compiledFrom;
    std::unique_ptr<std::regex> _compiled;
    bool _invalid = false;
};

void RegisterRegexValidatorType();

} // namespace Orvana::UI::Validation
