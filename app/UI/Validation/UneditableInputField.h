#pragma once
// Keeps an input field's text fixed while it can still be selected and copied.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/InputField.h>

#include <string>

namespace Orvana::UI {

class UneditableInputField : public Component {
public:
    Ref<::Orvana::UI::InputField> InputField;

    void SetValue(std::string value);
    void OnEndEdit(std::string v);
    void OnValueChange(std::string v);

private:
    void Restore();
    std::string _value;
};

void RegisterUneditableInputFieldType();

} // namespace Orvana::UI
