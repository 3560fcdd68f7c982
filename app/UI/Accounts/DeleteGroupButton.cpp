#include "UI/Accounts/DeleteGroupButton.h"
#include "UI/Menu/Menu.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Accounts/DeleteGroupPopup.h"
#include "UI/Accounts/GroupEditView.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void DeleteGroupButton::OnClick() {
    if (!GroupEdit) return;
    if (Controller) Controller->PopupTo(DeletePopup.Get());
    const auto& group = GroupEdit->CurrentGroup;
    auto* web = Web();
    std::string name;
    if (web && web->Groups())
        if (auto it = web->Groups()->find(group); it != web->Groups()->end()) name = it->second.GroupName;
    if (Popup) Popup->Show(name, group);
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
