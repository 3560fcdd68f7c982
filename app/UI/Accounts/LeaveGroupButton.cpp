#include "UI/Accounts/LeaveGroupButton.h"
#include "UI/Menu/Menu.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Accounts/GroupEditView.h"
#include "UI/Accounts/LeaveGroupPopup.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void LeaveGroupButton::OnClick() {
    if (!GroupEdit) return;
    if (Controller) Controller->PopupTo(DeletePopup.Get());
    const auto& group = GroupEdit->CurrentGroup;
    auto* web = Web();
    std::string name;
    if (web && web->Groups())
        if (auto it = web->Groups()->find(group); it != web->Groups()->end()) name = it->second.GroupName;
    if (Popup) Popup->Show(name, group);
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
