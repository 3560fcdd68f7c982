/*
 * Connects the editing screen to the leave confirmation: a click opens the popup's menu and passes
 * on the group being edited at that moment.
 */
#include "UI/Accounts/LeaveGroupButton.h"
#include "UI/Menu/Menu.h"

#include "UI/Accounts/GroupEditView.h"
#include "UI/Accounts/LeaveGroupPopup.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void LeaveGroupButton::OnClick() {
    // Without the editing screen there is no group to leave, so not even the menu opens.
    if (!GroupEdit) return;
    if (Controller) Controller->PopupTo(DeletePopup.Get());
    if (Popup) Popup->ShowGroup(GroupEdit->CurrentGroup);
}

void RegisterLeaveGroupButtonType() {
    using T = LeaveGroupButton;
    TypeBuilder<T>("LeaveGroupButton")
        .Base<Component>()
        .Field("GroupEdit", &T::GroupEdit)
        .Field("Popup", &T::Popup)
        .Field("Controller", &T::Controller)
        .Field("DeletePopup", &T::DeletePopup)
        .Method("OnClick", &T::OnClick);
}

} // namespace Orvana::UI::Accounts
