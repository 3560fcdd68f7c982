#pragma once
// The entry of the group area: the group list when signed in, else the sign-in tab.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Selectables.h>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::UI::Accounts {

class GroupsPopupMenu : public Component {
public:
    Ref<::UI::Menu::MenuController> Controller;
    Ref<::UI::Menu::Menu> LoginMenu, Groups1stMenu;
    Ref<Toggle> LoginToggle, RegisterToggle;

protected:
    void OnEnable() override;
};

void RegisterGroupsPopupMenuType();

} // namespace Orvana::UI::Accounts
