#include "UI/Validation/UneditableInputField.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI {

void RegisterUneditableInputFieldType() {
    TypeBuilder<UneditableInputField>("UneditableInputField")
        .Base<Component>()
        .Field("InputField", &UneditableInputField::InputField)
        .Method("SetValue", &UneditableInputField::SetValue)
        .Method("OnEndEdit", &UneditableInputField::OnEndEdit)
        .Method("OnValueChange", &UneditableInputField::OnValueChange);
}

} // namespace Orvana::UI
