/*
 * Shows one group and keeps its rows in step with the web system's cache. OpenGroup sets
 * CurrentGroup, fills the header and asks for the members; the answer arrives at OnGetMembers,
 * which calls Refresh to rebuild the rows. The handler is attached only between OnEnable and
 * OnDisable, so OnEnable also refreshes from the cache to catch up on answers that came while the
 * screen was off. Rows come from a pool and are ended by DisableAll.
 */
#include "UI/Accounts/GroupEditView.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"

#include "FactorySystem/MarshallFactory.h"
#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Accounts/GroupMemberEntry.h"
#include "UI/Accounts/KickFromGroupPopup.h"
#include "UI/Accounts/QRCodeImage.h"
#include "UI/Validation/UneditableInputField.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>
#include <Orvana/Platform/Clipboard.h>

namespace Orvana::UI::Accounts {

using Systems::Web::EntityKeyWrapper;

// The result points into the map that Groups() returns, so use it at once and do not keep it. Null
// stands alike for no web system, no groups yet and an unknown key.
static const Systems::Web::GroupDataSet* FindGroup(const EntityKeyWrapper& group) {
    auto* web = Web();
    const auto* groups = web ? web->Groups() : nullptr;
    if (!groups) return nullptr;
    auto it = groups->find(group);
    return it == groups->end() ? nullptr : &it->second;
}

void GroupEditView::OpenGroup(const EntityKeyWrapper& group) {
    CurrentGroup = group;
    const auto* record = FindGroup(group);
    if (Name) Name->SetText(record ? ShortGroupName(record->GroupName) : std::string());
    // An unknown group counts as not administered: the name is blank, the code hidden and the
    // leave button shown instead of delete.
    bool admin = record && record->IsLocalAdmin;
    if (QRCode) QRCode->SetActive(admin);
    if (ID) ID->GetSceneObject()->SetActive(admin);
    if (CodeText) CodeText->GetSceneObject()->SetActive(admin);
    if (admin) {
        const std::string& code = group.IDText();
        if (ID) ID->SetValue(code);
        if (CodeText) CodeText->SetText(FormatJoinCode(code));
        if (QRCode)
            if (auto* qr = QRCode->GetComponentInChildren<QRCodeImage>(true)) qr->SetText(code);
    }
    if (LeaveButton) LeaveButton->SetActive(!admin);
    if (DeleteButton) DeleteButton->SetActive(admin);
    if (NameButton) NameButton->SetInteractable(admin);
    // Rows are not rebuilt here; they follow when OnGetMembers reports this group.
    if (auto* web = Web()) web->GetGroupMembersChained(group);
}

void GroupEditView::OnEnable() {
    if (auto* web = Web()) web->OnGetMembers().Add(this, &GroupEditView::OnGetMembers);
    if (CurrentGroup.HasID()) Refresh();
}

void GroupEditView::OnDisable() {
    if (auto* web = Web()) web->OnGetMembers().Remove(this, &GroupEditView::OnGetMembers);
    DisableAll();
}

void GroupEditView::OnGetMembers(EntityKeyWrapper entityKey) {
    // An answer for a group opened earlier can arrive after another one is opened, and must not
    // redraw the current rows.
    if (entityKey == CurrentGroup) Refresh();
}

void GroupEditView::DisableAll() {
    for (auto& entry : regulars)
        if (entry) entry->End();
    for (auto& entry : applications)
        if (entry) entry->End();
    regulars.clear();
    applications.clear();
}

void GroupEditView::Refresh() {
    // Ending the old rows first keeps a person from being listed twice, and leaves the list empty
    // if the check below returns.
    DisableAll();
    auto* web = Web();
    if (!web || !Template) return;
    auto add = [&](bool application, const PlayFab::GroupsModels::EntityWithLineage& entity,
                   std::vector<Ref<GroupMemberEntry>>& into) {
        GroupMemberEntry* entry = FactorySystem::MarshallFactory::GetPooledObject(Template.Get());
        if (!entry) return;
        entry->GetSceneObject()->SetParent(Root ? Root.Get() : GetSceneObject());
        // A pooled row may keep an old place among its siblings. Moving it last makes the order
        // follow the add calls: applications, then members.
        entry->GetSceneObject()->SetAsLastSibling();
        auto record = std::make_shared<GroupMemberEntryProperties>();
        record->IsApplication = application;
        record->Entity = entity;
        record->Reference = Ref<GroupEditView>(this);
        // The row holds its own copy of the key, so its requests name the group it was built for
        // even after CurrentGroup changes.
        record->Group = CurrentGroup;
        entry->Begin(std::move(record));
        into.emplace_back(entry);
    };
    if (const auto* incoming = web->IncomingApplications()) {
        auto it = incoming->find(CurrentGroup);
        if (it != incoming->end())
            for (const auto& application : it->second)
                add(true, application.Entity, applications);
    }
    if (const auto* record = FindGroup(CurrentGroup); record && record->Members)
        for (const auto& member : *record->Members)
            add(false, member, regulars);
}

void GroupEditView::ShowKickPopup(GroupMemberEntry* groupMemberEntry, const std::string& entityKeyId) {
    if (KickPopup) KickPopup->Show(groupMemberEntry, Name ? Name->GetText() : std::string(), entityKeyId);
}

void GroupEditView::CopyCode() {
    if (CurrentGroup.HasID()) Platform::Clipboard::SetText(CurrentGroup.IDText());
}

void RegisterGroupEditViewType() {
    using T = GroupEditView;
    TypeBuilder<T>("GroupEditView")
        .Base<Component>()
        .Field("Name", &T::Name)
        .Field("NameButton", &T::NameButton)
        .Field("ID", &T::ID)
        .Field("QRCode", &T::QRCode)
        .Field("DeleteButton", &T::DeleteButton)
        .Field("LeaveButton", &T::LeaveButton)
        .Field("Template", &T::Template)
        .Field("Root", &T::Root)
        .Field("KickPopup", &T::KickPopup)
        .Field("CodeText", &T::CodeText)
        .Method("CopyCode", &T::CopyCode)
        .Method("Refresh", &T::Refresh);
}

} // namespace Orvana::UI::Accounts
