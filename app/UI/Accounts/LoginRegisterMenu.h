#pragma once
// The combined sign-in and registration screen. It is subscribed to the web system only between
// a submission and its answer; a failure comes back to the form with the backend's error term.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/InputField.h>
#include <Orvana/UI/Layout.h>
#include <Orvana/UI/LocalizedText.h>
#include <Orvana/UI/Selectables.h>
#include <PlayFab/PlayFabErrorCode.h>

#include <string>
#include <vector>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::UI::Accounts {

class LoginRegisterMenu : public Component {
public:
    static constexpr const char* LOGIN_KEY = "Login";
    static constexpr const char* REMEMBER_KEY = "RememberMe";
    static constexpr const char* ERROR_TERM_PREFIX = "PlayFab/ErrorCode/";
    static constexpr std::size_t MIN_PASSWORD_LENGTH = 6;

    bool StudentMode = false;
    Ref<LocalizedText> ErrorLocalize;
    // The button that sends the request: busy while it is on its way.
    Ref<Button> SubmitButton;
    Ref<Text> ErrorText;
    Ref<InputField> RegisterEmail, RegisterName, RegisterPassword;
    Ref<InputField> LoginUsername, LoginPassword;
    Ref<Toggle> RememberToggle, LoginToggle, RegisterToggle;
    Ref<::UI::Menu::MenuController> ParentController;
    Ref<::UI::Menu::Menu> LoadingMenu, SuccessMenu;
    std::vector<Ref<SceneObject>> LoginObjects, RegisterObjects;
    Ref<VerticalLayoutGroup> LoginLayout;

    void LoginRegister();
    void OnLoginToggle(bool value);
    void OnLoginSuccess(std::string obj);
    void OnLoginError(PlayFab::PlayFabErrorCode code);
    // Shows a term on the error line without a request (the expired-session message).
    void ShowError(const std::string& term);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    bool _pending = false;
};

void RegisterLoginRegisterMenuType();

} // namespace Orvana::UI::Accounts
