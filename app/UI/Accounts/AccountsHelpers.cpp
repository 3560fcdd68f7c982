/*
 * Gives the account screens null-tolerant access to the web and data services, and turns backend
 * values into text for display. Error codes pass through ErrorTerm into a toast, while group names
 * and join codes are reshaped by pure string functions that keep no state.
 */
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"

#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "Systems/Web/IWebSystem.h"

#include <Orvana/Localization/LocalizationManager.h>
#include <Orvana/UI/Toast.h>

namespace Orvana::UI::Accounts {

std::string ErrorTerm(PlayFab::PlayFabErrorCode code) {
    return "PlayFab/ErrorCode/" + std::string(PlayFab::PlayFabErrorCodeName(code));
}

void ShowBackendError(PlayFab::PlayFabErrorCode code) {
    std::string text;
    // Falls back in steps: the code's own translation, then the generic unknown-error one, then
    // the bare code name. The empty check also catches a translation that exists but is blank.
    if (!Localization::LocalizationManager::Shared().TryGetTranslation(ErrorTerm(code), text))
        Localization::LocalizationManager::Shared().TryGetTranslation("PlayFab/ErrorCode/UnknownError", text);
    if (text.empty()) text = std::string(PlayFab::PlayFabErrorCodeName(code));
    Toast::Show(text, Toast::EKind::Error);
}

Systems::IWebSystem* Web() {
    auto* systems = Systems::AppSystems::Instance();
    return systems ? systems->WebSystem.get() : nullptr;
}

Systems::IDataSystem* Data() {
    auto* systems = Systems::AppSystems::Instance();
    return systems ? systems->DataSystem.get() : nullptr;
}

static std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\n";
    auto first = s.find_first_not_of(space);
    // A blank or empty input ends here, so the length below is never computed from npos.
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(space);
    return s.substr(first, last - first + 1);
}

std::string ShortGroupName(std::string_view fullName) {
    constexpr std::size_t SUFFIX = 6; // " (1234)" less the space, which the trim takes
    if (fullName.size() < SUFFIX) return std::string(Trim(fullName));
    // The last six bytes are cut without checking what they are: "Chess (1234)" has 12, leaving
    // "Chess ", which trims to "Chess".
    return std::string(Trim(fullName.substr(0, fullName.size() - SUFFIX)));
}

std::string FormatJoinCode(std::string_view code) {
    std::string out;
    for (std::size_t i = 0; i < code.size(); ++i) {
        // The dash goes before characters 5, 10 and so on, so 11 characters get two dashes, while
        // exactly 10 get one and no trailing dash.
        if (i > 0 && i % 5 == 0) out += '-';
        out += code[i];
    }
    return out;
}

} // namespace Orvana::UI::Accounts
