#include "UI/Validation/RegexValidator.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Validation {

void RegisterRegexValidatorType() {
    TypeBuilder<RegexValidator>("RegexValidator")
        .Field("correct", &RegexValidator::correct)
        .Field("RegexMatch", &RegexValidator::RegexMatch)
        .Field("_condition", &RegexValidator::_condition);
}

} // namespace Orvana::UI::Validation
