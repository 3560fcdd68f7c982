#pragma once
// Opens the delete confirmation for the group on the editing screen.
#include <Orvana/Core/Component.h>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::UI::Accounts {

class GroupEditView;
class DeleteGroupPopup;

class DeleteGroupButton : public Component {
public:
    Ref<GroupEditView> GroupEdit;
    Ref<DeleteGroupPopup> Popup;
    Ref<::UI::Menu::MenuController> Controller;
    Ref<::UI::Menu::Menu> DeletePopup;

    void OnClick();
};

void RegisterDeleteGroupButtonType();

} // namespace Orvana::UI::Accounts
