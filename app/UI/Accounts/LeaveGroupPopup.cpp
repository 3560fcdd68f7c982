#include "UI/Accounts/LeaveGroupPopup.h"
#include "UI/Menu/Menu.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void LeaveGroupPopup::OnDestroy() {
    Unsubscribe();
}

void LeaveGroupPopup::Unsubscribe() {
    if (!_pending) return;
    _pending = false;
    if (SubmitButton) SubmitButton->SetBusy(false);
    if (auto* web = Web()) {
        web->OnRemoveMemberSuccess().Remove(this, &LeaveGroupPopup::OnLeaveGroup);
        web->OnRemoveMemberError().Remove(this, &LeaveGroupPopup::OnError);
    }
}

void LeaveGroupPopup::Show(const std::string& groupName, const Systems::Web::EntityKeyWrapper& group) {
    _group = group;
    if (GroupName) GroupName->SetText(groupName);
    if (GroupCode) GroupCode->SetText(group.IDText());
    if (Controller) Controller->SwitchTo(Popup.Get(), false);
}

void LeaveGroupPopup::OnAccept() {
    auto* web = Web();
    // Subscribed only while this popup's own request is on its way (a member removed from the
    // editing screen is not this group being left).
    if (!web || _pending) return;
    _pending = true;
    if (SubmitButton) SubmitButton->SetBusy(true);
    web->OnRemoveMemberSuccess().Add(this, &LeaveGroupPopup::OnLeaveGroup);
    web->OnRemoveMemberError().Add(this, &LeaveGroupPopup::OnError);
    web->LeaveGroup(_group);
    if (Controller) Controller->SwitchTo(Loading.Get(), false);
}

void LeaveGroupPopup::OnLeaveGroup() {
    Unsubscribe();
    if (Controller) Controller->SwitchTo(GroupList.Get(), true);
}

void LeaveGroupPopup::OnError(PlayFab::PlayFabErrorCode code) {
    Unsubscribe();
    if (Controller) Controller->Back();
    ShowBackendError(code);
}

void RegisterLeaveGroupPopupType() {
    using T = LeaveGroupPopup;
    TypeBuilder<T>("LeaveGroupPopup")
        .Base<Component>()
        .Field("SubmitButton", &T::SubmitButton)
        .Field("GroupName", &T::GroupName)
        .Field("GroupCode", &T::GroupCode)
        .Field("Parent", &T::Parent)
        .Field("Controller", &T::Controller)
        .Field("Popup", &T::Popup)
        .Field("Loading", &T::Loading)
        .Field("GroupList", &T::GroupList)
        .Method("OnAccept", &T::OnAccept);
}

} // namespace Orvana::UI::Accounts
