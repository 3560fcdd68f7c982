#pragma once
#include "UI/Validation/ITextProvider.h"

#include <Orvana/Core/Reflected.h>
#include <Orvana/UI/InputField.h>

namespace Orvana::UI::Validation {

class InputFieldTextProvider final : public Reflected, public ITextProvider {
public:
    Ref<::Orvana::UI::InputField> InputField;
    std::string GetText() const override { return InputField ? InputField->GetText() : std::string(); }
};

void RegisterInputFieldTextProviderType();

} // namespace Orvana::UI::Validation
