#pragma once
// One person on the group editing screen: a pending applicant (accept, decline) or a member
// (remove). Changes show at once; a failure reloads the group from the backend.
#include "FactorySystem/IPooledObjectProperties.h"
#include "Systems/Web/EntityKeyWrapper.h"
#include "Utils/PooledObject.h"

#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/Selectables.h>
#include <PlayFab/ClientModels.h>
#include <PlayFab/GroupsModels.h>
#include <PlayFab/PlayFabErrorCode.h>

#include <string>

namespace Orvana::UI::Accounts {

class GroupEditView;

struct GroupMemberEntryProperties : FactorySystem::IPooledObjectProperties {
    bool IsApplication = false;
    PlayFab::GroupsModels::EntityWithLineage Entity;
    Ref<GroupEditView> Reference;
    Systems::Web::EntityKeyWrapper Group;
};

class GroupMemberEntry : public ::Utils::PooledObject<GroupMemberEntryProperties> {
public:
    using GroupMemberEntryProperties = Accounts::GroupMemberEntryProperties;
    static constexpr const char* ACCOUNT_LINEAGE = "master_player_account";

    Ref<Text> Name;
    Ref<Button> Accept, Decline, Kick;

    void OnAccept();
    void OnDecline();
    void OnKick();
    void ExecuteKick();
    void OnNameGet(PlayFab::ClientModels::PlayerProfileModel profile);
    void OnError(PlayFab::PlayFabErrorCode error);

    bool IsApplication() const { return Properties() && Properties()->IsApplication; }
    const std::string& AccountID() const { return id; }

protected:
    void OnBegin() override;
    void OnEnd() override;

private:
    void ShowButtons(bool application);
    void UnsubscribeName();
    Systems::Web::EntityKeyWrapper entityKey;
    std::string id;
    // The key the name handler is subscribed under; empty when not subscribed.
    std::string _nameKey;
};

void RegisterGroupMemberEntryType();

} // namespace Orvana::UI::Accounts
