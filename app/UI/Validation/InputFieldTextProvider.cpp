#include "UI/Validation/InputFieldTextProvider.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Validation {

void RegisterInputFieldTextProviderType() {
    TypeBuilder<InputFieldTextProvider>("InputFieldTextProvider")
        .Field("InputField", &InputFieldTextProvider::InputField);
}

} // namespace Orvana::UI::Validation
