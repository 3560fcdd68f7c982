/*
 * A click passes the group being edited to its delete confirmation. Controller brings up the
 * DeletePopup menu, and Popup then takes the group's key and fills in the texts.
 */
#include "UI/Accounts/DeleteGroupButton.h"
#include "UI/Menu/Menu.h"

#include "UI/Accounts/DeleteGroupPopup.h"
#include "UI/Accounts/GroupEditView.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void DeleteGroupButton::OnClick() {
    if (!GroupEdit) return;
    if (Controller) Controller->PopupTo(DeletePopup.Get());
    // The key is read at the click, so it follows the last OpenGroup.
    if (Popup) Popup->ShowGroup(GroupEdit->CurrentGroup);
}

void RegisterDeleteGroupButtonType() {
    using T = DeleteGroupButton;
    TypeBuilder<T>("DeleteGroupButton")
        .Base<Component>()
        .Field("GroupEdit", &T::GroupEdit)
        .Field("Popup", &T::Popup)
        .Field("Controller", &T::Controller)
        .Field("DeletePopup", &T::DeletePopup)
        .Method("OnClick", &T::OnClick);
}

} // namespace Orvana::UI::Accounts
