/*
 * Turns the cached applications and groups into rows and leads on to the edit, create and join
 * menus. Each activation calls RequestLists; both answers arrive at OnGetGroups, which rebuilds
 * everything through Refresh. The handlers stay attached from Start to OnDestroy, so answers are
 * also taken while the list is inactive. Rows report back through their Reference: a click on a
 * group calls OpenGroup.
 */
#include "UI/Accounts/GroupListView.h"
#include "UI/Menu/Menu.h"

#include "FactorySystem/MarshallFactory.h"
#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Accounts/GroupEditView.h"
#include "UI/Accounts/GroupEntry.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void GroupListView::Start() {
    if (auto* web = Web()) {
        web->OnGetGroups().Add(this, &GroupListView::OnGetGroups);
        // Both lists feed the same rows, so either answer triggers the same full rebuild.
        web->OnGetOutgoingApplicationsSuccess().Add(this, &GroupListView::OnGetGroups);
    }
    Refresh();
}

void GroupListView::OnDestroy() {
    if (auto* web = Web()) {
        web->OnGetGroups().Remove(this, &GroupListView::OnGetGroups);
        web->OnGetOutgoingApplicationsSuccess().Remove(this, &GroupListView::OnGetGroups);
    }
}

void GroupListView::OnEnable() {
    ShowProfile();
    RequestLists();
}

void GroupListView::RequestLists() {
    auto* web = Web();
    if (!web) return;
    web->GetGroups(false);
    if (StudentMode) web->GetOutgoingApplications();
}

void GroupListView::ShowProfile() {
    auto* web = Web();
    // No web system or no profile yet gives null, which blanks both texts instead of leaving an
    // earlier user's data.
    const auto* profile = web && web->UserProfile() ? &*web->UserProfile() : nullptr;
    if (Username) Username->SetText(profile ? profile->DisplayName : std::string());
    // Only the first contact address is shown; a profile without one gives an empty text.
    if (Email)
        Email->SetText(profile && !profile->ContactEmailAddresses.empty()
                           ? profile->ContactEmailAddresses.front().EmailAddress
                           : std::string());
}

void GroupListView::OnGetGroups() {
    Refresh();
}

void GroupListView::Refresh() {
    // Old rows are ended before the list is cleared, since _entries is what finds them again.
    for (auto& entry : _entries)
        if (entry) entry->End();
    _entries.clear();
    ShowProfile();
    auto* web = Web();
    if (!web || !ButtonTemplate) return;
    auto add = [&](std::shared_ptr<GroupEntryProperties> record) {
        GroupEntry* entry = FactorySystem::MarshallFactory::GetPooledObject(ButtonTemplate.Get());
        // Without an object from the pool the record is dropped and the row skipped.
        if (!entry) return;
        entry->GetSceneObject()->SetParent(Root ? Root.Get() : GetSceneObject());
        // Last place for each new row makes the sibling order match the loops below, with
        // applications before groups.
        entry->GetSceneObject()->SetAsLastSibling();
        entry->Begin(std::move(record));
        _entries.emplace_back(entry);
    };
    if (const auto* applications = web->OutgoingApplications()) {
        for (const auto& application : *applications) {
            auto record = std::make_shared<GroupEntryProperties>();
            record->IsApplication = true;
            record->GroupID = Systems::Web::EntityKeyWrapper(application.Group);
            record->Reference = Ref<GroupListView>(this);
            add(std::move(record));
        }
    }
    if (const auto* groups = web->Groups()) {
        for (const auto& [key, group] : *groups) {
            // With three groups of which the user administers one, student mode lists all three
            // and the other mode just the one.
            if (!group.IsLocalAdmin && !StudentMode) continue;
            auto record = std::make_shared<GroupEntryProperties>();
            record->GroupData = group;
            record->Reference = Ref<GroupListView>(this);
            add(std::move(record));
        }
    }
}

void GroupListView::OpenGroup(const Systems::Web::EntityKeyWrapper& groupID) {
    // The key is set first, so that GroupEditView already knows its group if the switch enables it
    // and its OnEnable looks for one.
    if (GroupEdit) GroupEdit->OpenGroup(groupID);
    if (Controller) Controller->SwitchTo(GroupMenu.Get(), false);
}

void GroupListView::OnClickCreateGroup() {
    if (Controller) Controller->SwitchTo(GroupCreation.Get(), false);
}

void GroupListView::OnClickJoinGroup() {
    if (Controller) Controller->SwitchTo(GroupJoin.Get(), false);
}

void RegisterGroupListViewType() {
    using T = GroupListView;
    TypeBuilder<T>("GroupListView")
        .Base<Component>()
        .Field("StudentMode", &T::StudentMode)
        .Field("Root", &T::Root)
        .Field("Username", &T::Username)
        .Field("Email", &T::Email)
        .Field("ButtonTemplate", &T::ButtonTemplate)
        .Field("Controller", &T::Controller)
        .Field("GroupEdit", &T::GroupEdit)
        .Field("GroupMenu", &T::GroupMenu)
        .Field("GroupCreation", &T::GroupCreation)
        .Field("GroupJoin", &T::GroupJoin)
        .Method("OnClickCreateGroup", &T::OnClickCreateGroup)
        .Method("OnClickJoinGroup", &T::OnClickJoinGroup)
        .Method("Refresh", &T::Refresh);
}

} // namespace Orvana::UI::Accounts
