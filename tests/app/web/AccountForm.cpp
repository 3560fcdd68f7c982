/*
 * Builds a sign-in and registration form with a sign-out button from bare components, then drives
 * it as a user would. Build has to come first, since the other methods follow the pointers it
 * fills in. Submit writes the fields and presses the button, whose click handler runs the menu's
 * LoginRegister; the outcome is then read back through the error label, its term and the button's
 * busy state. Copies of the struct refer to the same scene objects and are usable only while those
 * exist.
 */
#include "AccountForm.h"

#include "UI/Accounts/LoginRegisterMenu.h"
#include "UI/Accounts/SignOutButton.h"

#include <Orvana/Core/Scene.h>
#include <Orvana/Core/SceneObject.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/InputField.h>
#include <Orvana/UI/LocalizedText.h>
#include <Orvana/UI/Selectables.h>

namespace OrvanaWebTest {

using namespace Orvana;
using Orvana::UI::Accounts::LoginRegisterMenu;

AccountForm AccountForm::Build(Scene& scene, bool loginTab) {
    AccountForm a;
    SceneObject* root = scene.CreateRoot("Account");
    auto field = [&](const char* name) {
        return Ref<Orvana::UI::InputField>(
            SceneObject::Create(name, root)->AddComponent<Orvana::UI::InputField>());
    };
    SceneObject* error = SceneObject::Create("Error", root);
    a.errorText = error->AddComponent<Orvana::UI::Text>();
    a.errorTerm = error->AddComponent<Orvana::UI::LocalizedText>();
    // Starts hidden, so ErrorShown is false until something activates this object.
    error->SetActive(false);
    a.form = root->AddComponent<LoginRegisterMenu>();
    a.form->ErrorText = Ref<Orvana::UI::Text>(a.errorText);
    a.form->ErrorLocalize = Ref<Orvana::UI::LocalizedText>(a.errorTerm);
    a.form->LoginToggle =
        Ref<Orvana::UI::Toggle>(SceneObject::Create("LoginTab", root)->AddComponent<Orvana::UI::Toggle>());
    a.form->RememberToggle =
        Ref<Orvana::UI::Toggle>(SceneObject::Create("Remember", root)->AddComponent<Orvana::UI::Toggle>());
    a.form->LoginUsername = field("Username");
    a.form->LoginPassword = field("Password");
    a.form->RegisterEmail = field("Email");
    a.form->RegisterName = field("Name");
    a.form->RegisterPassword = field("NewPassword");
    a.submit = SceneObject::Create("Submit", root)->AddComponent<Orvana::UI::Button>();
    a.form->SubmitButton = Ref<Orvana::UI::Button>(a.submit);
    // Captures the menu pointer by value: `a` is a local that is returned, and a reference to it
    // could dangle by the time of a click.
    a.submit->OnClick.Add([form = a.form] { form->LoginRegister(); });
    a.button = SceneObject::Create("SignOut", root)->AddComponent<Orvana::UI::Accounts::SignOutButton>();
    a.button->Login = Ref<LoginRegisterMenu>(a.form);
    a.SetTabs(loginTab, false);
    return a;
}

void AccountForm::SetTabs(bool loginTab, bool remember) {
    // Sets the state without raising the toggles' change events, so choosing a tab triggers no
    // listener.
    form->LoginToggle->SetIsOnWithoutNotify(loginTab);
    form->RememberToggle->SetIsOnWithoutNotify(remember);
}

void AccountForm::Submit(const std::string& email, const std::string& password) {
    form->RegisterEmail->SetText(email);
    form->RegisterName->SetText(email.substr(0, email.find('@')));
    form->RegisterPassword->SetText(password);
    form->LoginUsername->SetText(email);
    form->LoginPassword->SetText(password);
    submit->Press();
}

void AccountForm::SignOut() {
    button->OnClick();
}

bool AccountForm::ErrorShown() const {
    // Looks at the error object's own active flag, not its parents', and at the text component's
    // enabled flag; either one hides the error.
    return errorText->GetSceneObject()->ActiveSelf() && errorText->Enabled();
}

bool AccountForm::SubmitBusy() const {
    return submit->IsBusy();
}

std::string AccountForm::ErrorTerm() const {
    return errorTerm->Term();
}

} // namespace OrvanaWebTest
