/*
 * Turns a term with optional parameters and a count into a label's text. The setters store their
 * input and call OnLocalizeNow, which fetches the translation, writes it to the label and invokes
 * OnLocalize. A language handler, held from OnEnable to OnDisable, repeats this on each language
 * change.
 */
#include "Orvana/UI/LocalizedText.h"

#include "Orvana/Localization/LocalizationManager.h"
#include "Orvana/UI/Graphics.h"

#include <algorithm>

namespace Orvana::UI {

void LocalizedText::SetTerm(const std::string& term) {
    _term = term;
    OnLocalizeNow();
}

void LocalizedText::SetParameter(const std::string& name, const std::string& value) {
    auto it =
        std::find_if(_parameters.begin(), _parameters.end(), [&](const auto& p) { return p.first == name; });
    if (it != _parameters.end())
        it->second = value;
    else
        _parameters.emplace_back(name, value);
    OnLocalizeNow();
}

void LocalizedText::ClearParameters() {
    _parameters.clear();
    OnLocalizeNow();
}

void LocalizedText::SetCount(long long count) {
    _hasCount = true;
    _count = count;
    OnLocalizeNow();
}

void LocalizedText::ClearCount() {
    _hasCount = false;
    OnLocalizeNow();
}

void LocalizedText::OnLocalizeNow() {
    // Without a term the label keeps its text and OnLocalize is not invoked.
    if (_term.empty()) return;
    auto& l10n = Localization::LocalizationManager::Shared();
    if (_hasCount)
        _translation = l10n.GetPluralTranslation(_term, _count, _parameters).Text;
    else
        _translation =
            Localization::LocalizationManager::FormatText(l10n.GetTranslation(_term).Text, _parameters);
    // An assigned Target wins over a Text on this object. With neither, the translation is still
    // stored and announced.
    Text* label = Target ? Target.Get() : GetComponent<Text>();
    if (label) label->SetText(_translation);
    OnLocalize.Invoke();
}

void LocalizedText::OnEnable() {
    Ref<LocalizedText> self(this);
    _handler =
        Localization::LocalizationManager::Shared().AddLanguageChangedHandler([self](const std::string&) {
            if (self) self.Get()->OnLocalizeNow();
        });
    OnLocalizeNow();
}

void LocalizedText::OnDisable() {
    if (_handler) Localization::LocalizationManager::Shared().RemoveLanguageChangedHandler(_handler);
    // Zero means no handler is registered, so a repeated disable removes nothing.
    _handler = 0;
}

} // namespace Orvana::UI
