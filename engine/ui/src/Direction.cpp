/*
 * Decides whether the interface runs right to left by comparing the current language's base code
 * with a fixed list.
 */
#include "Orvana/UI/Direction.h"

#include "Orvana/Localization/LocalizationManager.h"

namespace Orvana::UI {

bool IsRightToLeftLanguage(std::string_view code) {
    // Without a separator, substr keeps the whole code; "ar-EG" gives "ar".
    std::string_view base = code.substr(0, code.find_first_of("-_"));
    for (std::string_view rtl : {"ar", "he", "fa", "ur", "yi", "ps", "sd", "ug", "dv", "ckb"})
        if (base == rtl) return true;
    return false;
}

bool LayoutIsRightToLeft() {
    return IsRightToLeftLanguage(Localization::LocalizationManager::Shared().CurrentLanguage());
}

} // namespace Orvana::UI
