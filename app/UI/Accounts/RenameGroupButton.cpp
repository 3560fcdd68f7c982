/*
 * Collects what the rename popup needs: the group comes from the editing screen, its present name
 * from the web system's group table.
 */
#include "UI/Accounts/RenameGroupButton.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Accounts/GroupEditView.h"
#include "UI/Accounts/RenameGroupPopup.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void RenameGroupButton::OnClick() {
    if (!GroupEdit || !Popup) return;
    // A reference is enough here, as Show copies the group into the popup.
    const auto& group = GroupEdit->CurrentGroup;
    auto* web = Web();
    std::string name;
    // An unknown group or a missing table leaves the name empty; the popup opens all the same.
    if (web && web->Groups())
        if (auto it = web->Groups()->find(group); it != web->Groups()->end()) name = it->second.GroupName;
    Popup->Show(name, group);
}

void RegisterRenameGroupButtonType() {
    using T = RenameGroupButton;
    TypeBuilder<T>("RenameGroupButton")
        .Base<Component>()
        .Field("GroupEdit", &T::GroupEdit)
        .Field("Popup", &T::Popup)
        .Method("OnClick", &T::OnClick);
}

} // namespace Orvana::UI::Accounts
