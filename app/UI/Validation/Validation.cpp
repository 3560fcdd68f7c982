// Validators, ValidateCondition, UneditableInputField.
#include "UI/Validation/LengthValidator.h"
#include "UI/Validation/RegexValidator.h"
#include "UI/Validation/UneditableInputField.h"
#include "UI/Validation/ValidateCondition.h"
#include "Utils/GoodBadColors.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Localization/LocalizationManager.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Orvana::UI::Validation {

int LengthValidator::Utf16Length(const std::string& utf8) {
    int units = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) == 0x80) continue; // continuation
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

bool LengthValidator::Validate(const std::string& text) {
    return Utf16Length(text) >= Length;
}

bool RegexValidator::Validate(const std::string& text) {
    if (!_compiled || _compiledFrom != RegexMatch) {
        _compiledFrom = RegexMatch;
        _invalid = false;
        try {
            _compiled = std::make_unique<std::regex>(RegexMatch, std::regex::ECMAScript);
        } catch (const std::regex_error& e) {
            _compiled.reset();
            _invalid = true;
            Log::Error("Pattern \"" + RegexMatch + "\" of " + _condition + " does not compile: " + e.what());
        }
    }
    correct = !_invalid && _compiled && std::regex_search(text, *_compiled);
    return correct;
}

std::string ValidateCondition::FormatLine(bool ok, Color color, const std::string& message) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return std::string("<color=#") + hex +
           (ok ? "><sprite=1 tint=1><indent=2em>" : "><sprite=0 tint=1><indent=2em>") + message +
           "</indent></color>";
}

bool ValidateCondition::Validate(const ITextProvider& provider) {
    if (!ValidatorRecord) return false;
    std::string text = provider.GetText();
    bool ok = ValidatorRecord->Validate(text);
    std::string message;
    Localization::LocalizationManager::Shared().TryGetTranslation(ValidatorRecord->Condition(), message);
    message = Localization::LocalizationManager::FixRTL(message);
    auto [good, bad] = ::Utils::GetGoodBadColors();
    if (Display) Display->SetText(FormatLine(ok, ok ? good : bad, message));
    return ok;
}

} // namespace Orvana::UI::Validation

namespace Orvana::UI {

void UneditableInputField::SetValue(std::string value) {
    _value = std::move(value);
    Restore();
}

void UneditableInputField::OnEndEdit(std::string) {
    Restore();
}
void UneditableInputField::OnValueChange(std::string) {
    Restore();
}

void UneditableInputField::Restore() {
    // Without notifying, so that restoring does not call back into OnValueChange.
    if (InputField && InputField->GetText() != _value) InputField->SetTextWithoutNotify(_value);
}

} // namespace Orvana::UI
