/*
 * Shows one person and sends the administrator's decisions about them. OnBegin derives two
 * identities from the record: entityKey, used in the group requests, and id, the account id under
 * which the display name is requested. Accepting keeps the row and turns it into a member;
 * OnDecline and ExecuteKick end it before sending. The name subscription lasts until the first
 * answer or OnEnd, whichever comes first.
 */
#include "UI/Accounts/GroupMemberEntry.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Accounts/GroupEditView.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void GroupMemberEntry::OnBegin() {
    GetSceneObject()->GetTransform().SetLocalScale({1, 1, 1});
    const auto& p = *Properties();
    entityKey = Systems::Web::EntityKeyWrapper(p.Entity.Key);
    auto lineage = p.Entity.Lineage.find(ACCOUNT_LINEAGE);
    id = lineage != p.Entity.Lineage.end() ? lineage->second.Id : std::string();
    if (Name) Name->SetText(id);
    if (auto* web = Web()) {
        _nameKey = id;
        // Attached before the request, so that an answer given during the call still reaches
        // OnNameGet. Until then the id is shown as the name.
        web->OnGetMemberName().Add(_nameKey, this, &GroupMemberEntry::OnNameGet);
        web->GetMemberName(id);
    }
    ShowButtons(p.IsApplication);
}

void GroupMemberEntry::ShowButtons(bool application) {
    if (Accept) Accept->GetSceneObject()->SetActive(application);
    if (Decline) Decline->GetSceneObject()->SetActive(application);
    if (Kick) Kick->GetSceneObject()->SetActive(!application);
}

void GroupMemberEntry::UnsubscribeName() {
    if (auto* web = Web()) web->OnGetMemberName().Remove(_nameKey, this, &GroupMemberEntry::OnNameGet);
    _nameKey.clear();
}

void GroupMemberEntry::OnNameGet(PlayFab::ClientModels::PlayerProfileModel profile) {
    if (Name) Name->SetText(profile.DisplayName);
    UnsubscribeName();
}

void GroupMemberEntry::OnEnd() {
    UnsubscribeName();
}

void GroupMemberEntry::OnAccept() {
    auto* web = Web();
    if (!web || !Properties() || !Properties()->IsApplication) return;
    // Changing the record first makes a second press stop at the check above.
    Properties()->IsApplication = false;
    ShowButtons(false);
    // Moves the row behind the members, though it stays in the view's applications list until the
    // next Refresh.
    GetSceneObject()->SetAsLastSibling();
    web->OnAcceptJoinError().Add(this, &GroupMemberEntry::OnError);
    web->AcceptGroupApplication(Properties()->Group, entityKey);
}

void GroupMemberEntry::OnDecline() {
    auto* web = Web();
    if (!web || !Properties()) return;
    // Group and user are copied before End, because the row may be reused and its record replaced
    // from then on.
    auto group = Properties()->Group;
    auto user = entityKey;
    End();
    web->OnRemoveApplicationError().Add(this, &GroupMemberEntry::OnError);
    web->RemoveGroupApplication(group, user);
}

void GroupMemberEntry::OnKick() {
    // Nothing is removed yet: the popup gets this row and the account id, and the removal itself
    // is in ExecuteKick.
    if (Properties() && Properties()->Reference) Properties()->Reference->ShowKickPopup(this, id);
}

void GroupMemberEntry::ExecuteKick() {
    auto* web = Web();
    if (!web || !Properties()) return;
    auto group = Properties()->Group;
    auto user = entityKey;
    End();
    web->OnRemoveMemberError().Add(this, &GroupMemberEntry::OnError);
    web->RemoveGroupMember(group, user, nullptr);
}

void GroupMemberEntry::OnError(PlayFab::PlayFabErrorCode) {
    if (auto* web = Web()) {
        // The same handler serves three error events and cannot tell which one called, so it
        // leaves all three.
        web->OnAcceptJoinError().Remove(this, &GroupMemberEntry::OnError);
        web->OnRemoveApplicationError().Remove(this, &GroupMemberEntry::OnError);
        web->OnRemoveMemberError().Remove(this, &GroupMemberEntry::OnError);
    }
    if (Properties() && Properties()->Reference) Properties()->Reference->OpenGroup(Properties()->Group);
}

void RegisterGroupMemberEntryType() {
    using T = GroupMemberEntry;
    TypeBuilder<T>("GroupMemberEntry")
        .Base<Component>()
        .Field("Name", &T::Name)
        .Field("Accept", &T::Accept)
        .Field("Decline", &T::Decline)
        .Field("Kick", &T::Kick)
        .Method("OnAccept", &T::OnAccept)
        .Method("OnDecline", &T::OnDecline)
        .Method("OnKick", &T::OnKick);
}

} // namespace Orvana::UI::Accounts
