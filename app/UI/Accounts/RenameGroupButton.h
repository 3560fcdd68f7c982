#pragma once
// Opens the rename popup for the group on the editing screen.
#include <Orvana/Core/Component.h>

namespace Orvana::UI::Accounts {

class GroupEditView;
class RenameGroupPopup;

class RenameGroupButton : public Component {
public:
    Ref<GroupEditView> GroupEdit;
    Ref<RenameGroupPopup> Popup;

    void OnClick();
};

void RegisterRenameGroupButtonType();

} // namespace Orvana::UI::Accounts
