/*
 * Separates the request to sign out from its consequences. OnClick only asks the web system; the
 * cleanup hangs on the sign-out event, so it runs the same way for a sign-out that started
 * elsewhere.
 */
#include "UI/Accounts/SignOutButton.h"
#include "UI/Menu/Menu.h"

#include "Systems/Data/IDataSystem.h"
#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Accounts/LoginRegisterMenu.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>
#include <Orvana/Platform/Preferences.h>

namespace Orvana::UI::Accounts {

void SignOutButton::Awake() {
    if (auto* web = Web()) web->OnSignOut().Add(this, &SignOutButton::OnSignOut);
}

void SignOutButton::OnDestroy() {
    if (auto* web = Web()) web->OnSignOut().Remove(this, &SignOutButton::OnSignOut);
}

void SignOutButton::OnClick() {
    if (auto* web = Web()) web->SignOut("");
}

void SignOutButton::OnSignOut(std::string reason) {
    auto& prefs = Platform::Preferences::Shared();
    // A setting that was never stored reads as 0 and counts as not remembered, so the stored name
    // is deleted.
    if (prefs.GetInt(LoginRegisterMenu::REMEMBER_KEY, 0) != 1) prefs.DeleteKey(LoginRegisterMenu::LOGIN_KEY);
    // The flags come from the local file again.
    if (auto* data = Data()) data->SetCurrentGroup({});
    if (Controller) Controller->SwitchTo(LoginMenu.Get(), true);
    // ShowError sets the reason as a localisation term, so it has to be a term and not finished
    // text.
    if (Login && !reason.empty()) Login->ShowError(reason);
}

void RegisterSignOutButtonType() {
    using T = SignOutButton;
    TypeBuilder<T>("SignOutButton")
        .Base<Component>()
        .Field("Controller", &T::Controller)
        .Field("LoginMenu", &T::LoginMenu)
        .Field("Login", &T::Login)
        .Method("OnClick", &T::OnClick);
}

} // namespace Orvana::UI::Accounts
