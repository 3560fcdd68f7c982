#include "Orvana/UI/LocalizedText.h"

#include "Orvana/Localization/LocalizationManager.h"
#include "Orvana/UI/Graphics.h"

namespace Orvana::UI {

void LocalizedText::SetTerm(const std::string& term) {
    _term = term;
    OnLocalizeNow();
}

void LocalizedText::OnLocalizeNow() {
    if (_term.empty()) return;
    _translation = Localization::LocalizationManager::Shared().GetTranslation(_term).Text;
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
    _handler = 0;
}

} // namespace Orvana::UI
