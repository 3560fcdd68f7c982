#pragma once
// Opens the leave confirmation for the group on the editing screen.
#include <Orvana/Core/Component.h>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::UI::Accounts {

class GroupEditView;
class LeaveGroupPopup;

class LeaveGroupButton : public Component {
public:
    Ref<GroupEditView> GroupEdit;
    Ref<LeaveGroupPopup> Popup;
    Ref<::UI::Menu::MenuController> Controller;
    Ref<::UI::Menu::Menu> DeletePopup;

    void OnClick();
};

void RegisterLeaveGroupButtonType();

} // namespace Orvana::UI::Accounts
