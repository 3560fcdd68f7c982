/*
 * Runs one group request from confirmation to answer. Show stores the group's key and fills the
 * texts, OnAccept subscribes to the subclass's two events and sends, and OnSucceeded or OnError
 * ends the wait and moves the menus on. The _pending flag ties these together: OnAccept sets it,
 * Unsubscribe clears it, and it marks that the handlers are attached.
 */
#include "UI/Accounts/GroupActionPopup.h"
#include "UI/Menu/Menu.h"

#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void GroupActionPopup::OnDestroy() {
    Unsubscribe();
}

void GroupActionPopup::Unsubscribe() {
    // Without a request on its way there is nothing to undo, so OnDestroy can call this whether or
    // not one was sent.
    if (!_pending) return;
    _pending = false;
    if (SubmitButton) SubmitButton->SetBusy(false);
    if (auto* web = Web()) {
        SuccessEvent(*web).Remove(this, &GroupActionPopup::OnSucceeded);
        ErrorEvent(*web).Remove(this, &GroupActionPopup::OnError);
    }
}

void GroupActionPopup::Show(const std::string& groupName, const Systems::Web::EntityKeyWrapper& group) {
    _group = group;
    if (GroupName) GroupName->SetText(groupName);
    if (GroupCode) GroupCode->SetText(group.IDText());
    if (Controller) Controller->SwitchTo(Popup.Get(), false);
}

void GroupActionPopup::ShowGroup(const Systems::Web::EntityKeyWrapper& group) {
    auto* web = Web();
    std::string name;
    // A group missing from the cache is still shown, with an empty name and its code.
    if (web && web->Groups())
        if (auto it = web->Groups()->find(group); it != web->Groups()->end()) name = it->second.GroupName;
    Show(name, group);
}

void GroupActionPopup::OnAccept() {
    auto* web = Web();
    // A second press while the first request is unanswered is dropped, so the handlers are added
    // once.
    if (!web || _pending) return;
    _pending = true;
    if (SubmitButton) SubmitButton->SetBusy(true);
    SuccessEvent(*web).Add(this, &GroupActionPopup::OnSucceeded);
    ErrorEvent(*web).Add(this, &GroupActionPopup::OnError);
    Send(*web, _group);
    if (Controller) Controller->SwitchTo(Loading.Get(), false);
}

void GroupActionPopup::OnSucceeded() {
    Unsubscribe();
    if (Controller) Controller->SwitchTo(GroupList.Get(), true);
}

void GroupActionPopup::OnError(PlayFab::PlayFabErrorCode code) {
    Unsubscribe();
    // Back leaves the loading menu for the confirmation, where the user can try again.
    if (Controller) Controller->Back();
    ShowBackendError(code);
}

void RegisterGroupActionPopupType() {
    using T = GroupActionPopup;
    TypeBuilder<T>("GroupActionPopup")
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
