#include "UI/Validation/LengthValidator.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Validation {

void RegisterLengthValidatorType() {
    TypeBuilder<LengthValidator>("LengthValidator")
        .Field("Length", &LengthValidator::Length)
        .Field("_condition", &LengthValidator::_condition);
}

} // namespace Orvana::UI::Validation
