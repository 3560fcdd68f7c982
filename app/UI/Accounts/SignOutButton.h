#pragma once
// Signs the user out (classroom tablets are shared) and brings the account area back to the
// sign-in form whenever the web system signs out, also when the server refused the session.
// The remembered e-mail address stays only when "remember me" was on.
#include <Orvana/Core/Component.h>

#include <string>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::UI::Accounts {

class LoginRegisterMenu;

class SignOutButton : public Component {
public:
    Ref<::UI::Menu::MenuController> Controller;
    Ref<::UI::Menu::Menu> LoginMenu;
    Ref<LoginRegisterMenu> Login;

    void OnClick();
    void OnSignOut(std::string reason);

protected:
    void Awake() override;
    void OnDestroy() override;
};

void RegisterSignOutButtonType();

} // namespace Orvana::UI::Accounts
