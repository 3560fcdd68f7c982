#include "UI/Accounts/LeaveGroupPopup.h"
#include "UI/Menu/Menu.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void LeaveGroupPopup::Awake() {
    if (auto* web = Web()) web->OnRemoveMemberSuccess().Add(this, &LeaveGroupPopup::OnLeaveGroup);
}

void LeaveGroupPopup::OnDestroy() {
    if (auto* web = Web()) web->OnRemoveMemberSuccess().Remove(this, &LeaveGroupPopup::OnLeaveGroup);
}

void LeaveGroupPopup::Show(const std::string& groupName, const Systems::Web::EntityKeyWrapper& group) {
    _group = group;
    if (GroupName) GroupName->SetText(groupName);
    if (GroupCode) GroupCode->SetText(group.IDText());
    if (Controller) Controller->SwitchTo(Popup.Get(), false);
}

void LeaveGroupPopup::OnAccept() {
    if (auto* web = Web()) web->LeaveGroup(_group);
    if (Controller) Controller->SwitchTo(Loading.Get(), false);
}

void LeaveGroupPopup::OnLeaveGroup() {
    if (Controller) Controller->Quit();
    if (Parent) Parent->Back();
}

void RegisterLeaveGroupPopupType() {
    using T = LeaveGroupPopup;
    TypeBuilder<T>("LeaveGroupPopup")
        .Base<Component>()
        .Field("GroupName", &T::GroupName)
        .Field("GroupCode", &T::GroupCode)
        .Field("Parent", &T::Parent)
        .Field("Controller", &T::Controller)
        .Field("Popup", &T::Popup)
        .Field("Loading", &T::Loading)
        .Method("OnAccept", &T::OnAccept);
}

} // namespace Orvana::UI::Accounts
