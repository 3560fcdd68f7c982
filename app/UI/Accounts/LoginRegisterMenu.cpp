/*
 * Runs one form for both sign-in and registration, with the login toggle deciding which request
 * LoginRegister sends. A submission stores the remember choice, checks the password length of a
 * registration, subscribes to the answer events and shows the loading menu. Success and error both
 * pass through Unsubscribe, which frees the form for another submission; an error also steps back
 * and shows its term. The _pending flag spans the time from sending to the answer.
 */
#include "UI/Accounts/LoginRegisterMenu.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>
#include <Orvana/Platform/Preferences.h>

namespace Orvana::UI::Accounts {

using Platform::Preferences;

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "naïve"
// takes 6 bytes but counts as 5, so it falls short of a minimum of 6.
static std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

void LoginRegisterMenu::OnEnable() {
    auto& prefs = Preferences::Shared();
    bool remember = prefs.GetInt(REMEMBER_KEY, 0) == 1;
    // Set without notification so that restoring the stored choice does not run the toggle's
    // change handlers.
    if (RememberToggle) RememberToggle->SetIsOnWithoutNotify(remember);
    if (remember && LoginUsername) LoginUsername->SetText(prefs.GetString(LOGIN_KEY, ""));
    // In student mode the form is passed over: the controller steps back out of it and goes on to
    // the success menu.
    if (StudentMode && ParentController) {
        ParentController->Back();
        ParentController->SwitchTo(SuccessMenu.Get(), false);
    }
}

void LoginRegisterMenu::OnLoginToggle(bool value) {
    // Hiding comes first, so an object listed in both sets ends up visible.
    for (auto& o : value ? RegisterObjects : LoginObjects)
        if (o) o->SetActive(false);
    for (auto& o : value ? LoginObjects : RegisterObjects)
        if (o) o->SetActive(true);
    if (LoginLayout) LayoutRebuilder::MarkLayoutForRebuild(LoginLayout->GetSceneObject());
}

void LoginRegisterMenu::LoginRegister() {
    auto* web = Web();
    // A second press while the first submission is on its way does nothing.
    if (!web || _pending) return;
    // Without a login toggle the submission counts as a registration.
    bool login = LoginToggle && LoginToggle->IsOn();
    auto& prefs = Preferences::Shared();
    bool remember = RememberToggle && RememberToggle->IsOn();
    if (remember) {
        // A registration remembers the e-mail address, which OnEnable later puts into the login
        // name field.
        InputField* source = login ? LoginUsername.Get() : RegisterEmail.Get();
        prefs.SetString(LOGIN_KEY, source ? source->GetText() : std::string());
    }
    prefs.SetInt(REMEMBER_KEY, remember ? 1 : 0);

    auto text = [](const Ref<InputField>& f) { return f ? f->GetText() : std::string(); };
    // The web system's guard drops such a registration without an answer; the form would wait
    // for ever.
    if (!login && CodePoints(text(RegisterPassword)) < MIN_PASSWORD_LENGTH) {
        // Returns before anything is subscribed or marked pending, so the form can be submitted
        // again at once.
        ShowError(std::string(ERROR_TERM_PREFIX) + "InvalidPassword");
        return;
    }
    web->OnLoginSuccess().Add(this, &LoginRegisterMenu::OnLoginSuccess);
    web->OnLoginError().Add(this, &LoginRegisterMenu::OnLoginError);
    _pending = true;
    if (SubmitButton) SubmitButton->SetBusy(true);
    if (login)
        web->LoginUser(text(LoginUsername), text(LoginPassword));
    else
        web->RegisterUser(text(RegisterEmail), text(RegisterName), text(RegisterPassword));
    // Reset only after the text has gone into the request.
    if (RegisterPassword) RegisterPassword->SetText("");
    if (ParentController) ParentController->SwitchTo(LoadingMenu.Get(), false);
}

void LoginRegisterMenu::Unsubscribe() {
    _pending = false;
    if (SubmitButton) SubmitButton->SetBusy(false);
    if (auto* web = Web()) {
        web->OnLoginSuccess().Remove(this, &LoginRegisterMenu::OnLoginSuccess);
        web->OnLoginError().Remove(this, &LoginRegisterMenu::OnLoginError);
    }
}

void LoginRegisterMenu::OnLoginError(PlayFab::PlayFabErrorCode code) {
    Unsubscribe();
    if (ParentController) ParentController->Back();
    // Prefix and code name together form the term, the same shape the local password check uses.
    ShowError(std::string(ERROR_TERM_PREFIX) + std::string(PlayFab::PlayFabErrorCodeName(code)));
}

void LoginRegisterMenu::ShowError(const std::string& term) {
    if (ErrorLocalize) ErrorLocalize->SetTerm(term);
    if (ErrorText) {
        // The component and its object are switched on separately, since OnLoginSuccess disables
        // only the component.
        ErrorText->SetEnabled(true);
        ErrorText->GetSceneObject()->SetActive(true);
    }
}

void LoginRegisterMenu::OnLoginSuccess(std::string) {
    Unsubscribe();
    if (ParentController) ParentController->SwitchTo(SuccessMenu.Get(), true);
    if (ErrorText) ErrorText->SetEnabled(false);
}

void LoginRegisterMenu::OnDestroy() {
    Unsubscribe();
}

void RegisterLoginRegisterMenuType() {
    using T = LoginRegisterMenu;
    TypeBuilder<T>("LoginRegisterMenu")
        .Base<Component>()
        .Field("SubmitButton", &T::SubmitButton)
        .Field("StudentMode", &T::StudentMode)
        .Field("ErrorLocalize", &T::ErrorLocalize)
        .Field("ErrorText", &T::ErrorText)
        .Field("RegisterEmail", &T::RegisterEmail)
        .Field("RegisterName", &T::RegisterName)
        .Field("RegisterPassword", &T::RegisterPassword)
        .Field("LoginUsername", &T::LoginUsername)
        .Field("LoginPassword", &T::LoginPassword)
        .Field("RememberToggle", &T::RememberToggle)
        .Field("LoginToggle", &T::LoginToggle)
        .Field("RegisterToggle", &T::RegisterToggle)
        .Field("ParentController", &T::ParentController)
        .Field("LoadingMenu", &T::LoadingMenu)
        .Field("SuccessMenu", &T::SuccessMenu)
        .Field("LoginObjects", &T::LoginObjects)
        .Field("RegisterObjects", &T::RegisterObjects)
        .Field("LoginLayout", &T::LoginLayout)
        .Method("LoginRegister", &T::LoginRegister)
        .Method("OnLoginToggle", &T::OnLoginToggle);
}

} // namespace Orvana::UI::Accounts
