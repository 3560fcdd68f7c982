#include "Utils/LanguageButton.h"

#include <Orvana/Core/Serialization.h>
#include <Orvana/Localization/LocalizationManager.h>

namespace Utils {

void LanguageButton::SetLanguage(std::string code) {
    Orvana::Localization::LocalizationManager::Shared().SetCurrentLanguage(code);
}

void RegisterLanguageButtonType() {
    Orvana::TypeBuilder<LanguageButton>("LanguageButton")
        .Base<Orvana::Component>()
        .Method("SetLanguage", &LanguageButton::SetLanguage);
}

} // namespace Utils
