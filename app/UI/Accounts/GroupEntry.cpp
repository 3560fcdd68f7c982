/*
 * Fills a pooled row of the group list from its record and handles its clicks. OnBegin picks one
 * of two forms by IsApplication: a group row opens the editing screen through Reference, while an
 * application row offers removal and waits for its name under _nameKey. OnEnd drops that
 * subscription, so a reused row does not receive the name of its former group.
 */
#include "UI/Accounts/GroupEntry.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Accounts/GroupListView.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void GroupEntry::OnBegin() {
    // The pooled object may come back with a scale left from its last use.
    GetSceneObject()->GetTransform().SetLocalScale({1, 1, 1});
    const auto& p = *Properties();
    if (RemoveImage) RemoveImage->SetActive(p.IsApplication);
    if (OpenImage) OpenImage->SetActive(!p.IsApplication);
    if (MainButton) MainButton->SetInteractable(!p.IsApplication);
    if (p.IsApplication) {
        const std::string& id = p.GroupID.IDText();
        // The id stands in until the name arrives.
        if (Name) Name->SetText(id);
        if (auto* web = Web()) {
            _nameKey = id;
            // Subscribing comes before the request, so an answer given during the call is not
            // missed.
            web->OnGetGroupName().Add(_nameKey, this, &GroupEntry::OnGetGroupName);
            web->GetGroupName(id);
        }
    } else if (Name) {
        Name->SetText(ShortGroupName(p.GroupData.GroupName));
    }
}

void GroupEntry::OnEnd() {
    if (_nameKey.empty()) return;
    if (auto* web = Web()) web->OnGetGroupName().Remove(_nameKey, this, &GroupEntry::OnGetGroupName);
    _nameKey.clear();
}

void GroupEntry::OnGetGroupName(std::string groupName) {
    if (Name) Name->SetText(ShortGroupName(groupName));
}

void GroupEntry::OnClick() {
    const auto& p = Properties();
    if (!p || p->IsApplication || !p->Reference) return;
    // GroupID in the record is filled only for applications; a group row takes its key from
    // GroupData.
    p->Reference->OpenGroup(p->GroupData.GroupID);
}

void GroupEntry::OnRemove() {
    auto* web = Web();
    const auto p = Properties();
    if (!web || !p || !p->IsApplication) return;
    web->OnRemoveApplicationError().Add(this, &GroupEntry::OnRemoveApplicationError);
    web->RemoveGroupApplication(p->GroupID, web->UserEntity());
    // The row goes at once, without waiting for the backend's answer.
    End();
}

void GroupEntry::OnRemoveApplicationError(PlayFab::PlayFabErrorCode) {
    if (auto* web = Web())
        web->OnRemoveApplicationError().Remove(this, &GroupEntry::OnRemoveApplicationError);
    if (Properties() && Properties()->Reference) Properties()->Reference->RequestLists();
}

void RegisterGroupEntryType() {
    using T = GroupEntry;
    TypeBuilder<T>("GroupEntry")
        .Base<Component>()
        .Field("Name", &T::Name)
        .Field("MainButton", &T::MainButton)
        .Field("OpenImage", &T::OpenImage)
        .Field("RemoveImage", &T::RemoveImage)
        .Method("OnClick", &T::OnClick)
        .Method("OnRemove", &T::OnRemove);
}

} // namespace Orvana::UI::Accounts
