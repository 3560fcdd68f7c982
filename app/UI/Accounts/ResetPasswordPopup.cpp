/*
 * Walks through a password reset: Show opens the input, OnAccept sends the typed text and shows
 * the loading menu, and the answer leads to the success menu or back to the input. The submit
 * button's busy state doubles as the flag for a running request, set before sending and cleared by
 * either answer.
 */
#include "UI/Accounts/ResetPasswordPopup.h"
#include "UI/Menu/Menu.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void ResetPasswordPopup::Awake() {
    if (auto* web = Web()) {
        web->OnResetPasswordSuccess().Add(this, &ResetPasswordPopup::OnResetPass);
        web->OnResetPasswordError().Add(this, &ResetPasswordPopup::OnResetPasswordError);
    }
}

void ResetPasswordPopup::OnDestroy() {
    // Removes the same pairs that Awake added, so no answer reaches a destroyed popup.
    if (auto* web = Web()) {
        web->OnResetPasswordSuccess().Remove(this, &ResetPasswordPopup::OnResetPass);
        web->OnResetPasswordError().Remove(this, &ResetPasswordPopup::OnResetPasswordError);
    }
}

void ResetPasswordPopup::Show() {
    if (Controller) Controller->SwitchTo(Popup.Get(), false);
}

void ResetPasswordPopup::OnAccept() {
    auto* web = Web();
    // Stops a second request, whose answer would move the controller once more.
    if (!web || (SubmitButton && SubmitButton->IsBusy())) return;
    if (SubmitButton) SubmitButton->SetBusy(true);
    web->ResetPassword(Input ? Input->GetText() : std::string());
    if (Controller) Controller->SwitchTo(Loading.Get(), false);
}

void ResetPasswordPopup::OnResetPass() {
    if (SubmitButton) SubmitButton->SetBusy(false);
    if (Controller) Controller->SwitchTo(Success.Get(), false);
}

void ResetPasswordPopup::OnResetPasswordError(PlayFab::PlayFabErrorCode) {
    if (SubmitButton) SubmitButton->SetBusy(false);
    // Leaves the loading menu for the input, where the text can be corrected and sent again.
    if (Controller) Controller->Back();
}

void RegisterResetPasswordPopupType() {
    using T = ResetPasswordPopup;
    TypeBuilder<T>("ResetPasswordPopup")
        .Base<Component>()
        .Field("Controller", &T::Controller)
        .Field("Popup", &T::Popup)
        .Field("Loading", &T::Loading)
        .Field("Success", &T::Success)
        .Field("Input", &T::Input)
        .Field("SubmitButton", &T::SubmitButton)
        .Method("Show", &T::Show)
        .Method("OnAccept", &T::OnAccept);
}

} // namespace Orvana::UI::Accounts
