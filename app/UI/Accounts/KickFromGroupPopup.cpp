/*
 * Asks for confirmation before a member is removed and leaves the removal itself to the member's
 * entry. Show fills the texts, requests the display name and opens the popup; OnNameGet puts the
 * name in when it arrives, and OnAccept closes the popup and calls ExecuteKick.
 */
#include "UI/Accounts/KickFromGroupPopup.h"
#include "UI/Menu/Menu.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Accounts/GroupMemberEntry.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void KickFromGroupPopup::Show(GroupMemberEntry* member, const std::string& groupName,
                              const std::string& memberID) {
    // Must come before _memberID changes: the subscription is keyed by that ID, so a later Remove
    // would look under the new key and leave the old handler in place.
    Unsubscribe();
    _member = Ref<GroupMemberEntry>(member);
    _memberID = memberID;
    if (GroupName) GroupName->SetText(groupName);
    // The ID stands in until the display name arrives.
    if (MemberName) MemberName->SetText(memberID);
    if (auto* web = Web()) {
        web->OnGetMemberName().Add(_memberID, this, &KickFromGroupPopup::OnNameGet);
        web->GetMemberName(memberID);
    }
    if (Controller) Controller->SwitchTo(Popup.Get(), false);
}

void KickFromGroupPopup::OnNameGet(PlayFab::ClientModels::PlayerProfileModel profile) {
    if (MemberName) MemberName->SetText(profile.DisplayName);
    Unsubscribe();
}

void KickFromGroupPopup::Unsubscribe() {
    if (auto* web = Web()) web->OnGetMemberName().Remove(_memberID, this, &KickFromGroupPopup::OnNameGet);
}

void KickFromGroupPopup::OnDisable() {
    // Closing the popup before the name arrives ends the wait for it.
    Unsubscribe();
}

void KickFromGroupPopup::OnAccept() {
    // The popup shares the group area's controller: closing it is a step back to the editing
    // screen (quitting would close the whole area).
    if (Controller) Controller->Back();
    if (_member) _member->ExecuteKick();
}

void RegisterKickFromGroupPopupType() {
    using T = KickFromGroupPopup;
    TypeBuilder<T>("KickFromGroupPopup")
        .Base<Component>()
        .Field("Controller", &T::Controller)
        .Field("Popup", &T::Popup)
        .Field("GroupName", &T::GroupName)
        .Field("MemberName", &T::MemberName)
        .Method("OnAccept", &T::OnAccept);
}

} // namespace Orvana::UI::Accounts
