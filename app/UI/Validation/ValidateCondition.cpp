#include "UI/Validation/ValidateCondition.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Validation {

void RegisterValidateConditionType() {
    TypeBuilder<ValidateCondition>("ValidateCondition")
        .Field("Validator", &ValidateCondition::ValidatorRecord)
        .Field("Display", &ValidateCondition::Display);
}

} // namespace Orvana::UI::Validation
