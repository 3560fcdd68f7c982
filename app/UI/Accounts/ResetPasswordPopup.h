#pragma once
// Asks the backend to mail a password-reset link. Subscribed for its whole life, so an answer
// that arrives after the user has left still moves its controller.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/InputField.h>
#include <Orvana/UI/Selectables.h>
#include <PlayFab/PlayFabErrorCode.h>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::UI::Accounts {

class ResetPasswordPopup : public Component {
public:
    Ref<::UI::Menu::MenuController> Controller;
    Ref<::UI::Menu::Menu> Popup, Loading, Success;
    Ref<InputField> Input;
    // The send button: busy while the request is on its way.
    Ref<Button> SubmitButton;

    void Show();
    void OnAccept();
    void OnResetPass();
    void OnResetPasswordError(PlayFab::PlayFabErrorCode error);

protected:
    void Awake() override;
    void OnDestroy() override;
};

void RegisterResetPasswordPopupType();

} // namespace Orvana::UI::Accounts
