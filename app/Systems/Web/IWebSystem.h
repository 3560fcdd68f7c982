#pragma once
// The backend service: accounts, groups and group modifications. The only service that talks to
// the backend.
//
// Every operation returns at once. It first checks its guard (sign-in, registration and password
// reset run only while signed out, the rest only while signed in; GetMemberName and
// GetGroupName run always); a call stopped by its guard sends, logs and raises nothing. Results
// arrive later, on the main thread, through the caches, the events and the callbacks.
//
// Events are subscribed and unsubscribed through the returned event: web.OnGetGroups().Add(this,
// &GroupList::WebSystemOnGetGroups) and .Remove(this, &GroupList::WebSystemOnGetGroups).
#include "Systems/IAppSystem.h"
#include "Systems/Web/EntityKeyWrapper.h"
#include "Systems/Web/GroupDataSet.h"
#include "Systems/Web/OrderedDictionary.h"
#include "Utils/EventSet.h"

#include <Orvana/Core/Event.h>
#include <PlayFab/ClientModels.h>
#include <PlayFab/DataModels.h>
#include <PlayFab/GroupsModels.h>
#include <PlayFab/PlayFabError.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvana::Systems {

namespace Web {
using GroupMap = OrderedDictionary<EntityKeyWrapper, GroupDataSet>;
using GroupNameMap = OrderedDictionary<std::string, EntityKeyWrapper>;
using ModificationMap = std::unordered_map<EntityKeyWrapper, std::string>;
using ApplicationList = std::vector<PlayFab::GroupsModels::GroupApplication>;
using IncomingApplicationMap = std::unordered_map<EntityKeyWrapper, ApplicationList>;
using ErrorCodeEvent = Orvana::Event<PlayFab::PlayFabErrorCode>;
using ModificationsResultCallback = std::function<void(const PlayFab::DataModels::GetObjectsResponse&)>;
using ModificationsErrorCallback = std::function<void(const PlayFab::PlayFabError&)>;
using PublishErrorCallback = std::function<void(const std::vector<PlayFab::PlayFabErrorCode>&)>;
} // namespace Web

class IWebSystem : public IAppSystem {
public:
    // Properties. Caches return null while absent (before their first answer).
    virtual bool IsLoggedIn() const = 0;
    virtual const Web::EntityKeyWrapper& UserEntity() const = 0;
    virtual const std::optional<PlayFab::ClientModels::UserAccountInfo>& User() const = 0;
    virtual const std::optional<PlayFab::ClientModels::PlayerProfileModel>& UserProfile() const = 0;
    virtual const Web::GroupNameMap* GroupNames() const = 0;
    virtual const Web::ModificationMap* GroupModifications() const = 0;
    virtual const Web::GroupMap* Groups() const = 0;
    virtual const Web::IncomingApplicationMap* IncomingApplications() const = 0;
    virtual const Web::ApplicationList* OutgoingApplications() const = 0;
    // Keyed by member player id; raised by GetMemberName.
    virtual EventSet<std::string, PlayFab::ClientModels::PlayerProfileModel>& OnGetMemberName() = 0;
    // Keyed by group id, carrying the group's full name; raised by GetGroupName.
    virtual EventSet<std::string, std::string>& OnGetGroupName() = 0;

    // Events.
    virtual Orvana::Event<>& OnResetPasswordSuccess() = 0;
    virtual Orvana::Event<std::string>& OnLoginSuccess() = 0; // the e-mail given
    virtual Orvana::Event<>& OnUserRename() = 0;
    virtual Orvana::Event<>& OnGetGroups() = 0;
    virtual Orvana::Event<>& OnGetModuleModifications() = 0;
    virtual Orvana::Event<Web::EntityKeyWrapper>& OnCreateGroup() = 0;
    virtual Orvana::Event<>& OnDeleteGroup() = 0;
    virtual Orvana::Event<std::string, std::string>& OnRenameGroup() = 0; // old, new full name
    virtual Orvana::Event<Web::EntityKeyWrapper>& OnGetMembers() = 0;
    virtual Orvana::Event<>& OnGetOutgoingApplicationsSuccess() = 0;
    virtual Orvana::Event<>& OnApplyJoinSuccess() = 0;
    virtual Orvana::Event<>& OnAcceptJoinSuccess() = 0;
    virtual Orvana::Event<>& OnRemoveApplicationSuccess() = 0;
    virtual Orvana::Event<>& OnRemoveMemberSuccess() = 0;
    // After the caches were cleared by SignOut; carries the translation term of the reason
    // ("" when the user signed out, "Login/SessionExpired" when the server refused the session).
    virtual Orvana::Event<std::string>& OnSignOut() = 0;
    virtual Web::ErrorCodeEvent& OnResetPasswordError() = 0;
    virtual Web::ErrorCodeEvent& OnLoginError() = 0;
    virtual Web::ErrorCodeEvent& OnCreateGroupError() = 0;
    virtual Web::ErrorCodeEvent& OnApplyJoinError() = 0;
    virtual Web::ErrorCodeEvent& OnAcceptJoinError() = 0;
    virtual Web::ErrorCodeEvent& OnRemoveApplicationError() = 0;
    virtual Web::ErrorCodeEvent& OnRemoveMemberError() = 0;
    virtual Web::ErrorCodeEvent& OnDeleteGroupError() = 0;
    virtual Web::ErrorCodeEvent& OnRenameGroupError() = 0;

    // Operations.
    virtual void Initialize() = 0;
    // Forgets the client's credentials and every cache, then raises OnSignOut(reason). Runs
    // only while signed in.
    virtual void SignOut(const std::string& reason) = 0;
    // Replaces a group's working copy, only where one exists and a user is signed in.
    virtual void SetGroupModification(const Web::EntityKeyWrapper& group, const std::string& data) = 0;
    virtual void ResetPassword(const std::string& email) = 0;
    virtual void RegisterUser(const std::string& email, const std::string& displayName,
                              const std::string& password) = 0;
    virtual void LoginUser(const std::string& email, const std::string& password) = 0;
    virtual void RenameUser(const std::string& newName) = 0;
    virtual void CreateGroup(const std::string& name) = 0;
    virtual void DeleteGroup(const Web::EntityKeyWrapper& group) = 0;
    virtual void RenameGroup(const Web::EntityKeyWrapper& group, const std::string& newName) = 0;
    // With `chain`, every listed group's document is fetched as well.
    virtual void GetGroups(bool chain) = 0;
    virtual void GetMemberName(const std::string& id) = 0;
    virtual void GetGroupName(const std::string& id) = 0;
    // Members and applications together; OnGetMembers once both answers are in.
    virtual void GetGroupMembersChained(const Web::EntityKeyWrapper& group) = 0;
    virtual void GetGroupMembers(const Web::EntityKeyWrapper& group) = 0;
    virtual void GetOutgoingApplications() = 0;
    virtual void GetIncomingApplications(const Web::EntityKeyWrapper& group) = 0;
    virtual void ApplyToJoinGroup(const std::string& id) = 0;
    virtual void AcceptGroupApplication(const Web::EntityKeyWrapper& group,
                                        const Web::EntityKeyWrapper& user) = 0;
    // Declines an applicant, or withdraws the user's own application (user = UserEntity).
    virtual void RemoveGroupApplication(const Web::EntityKeyWrapper& group,
                                        const Web::EntityKeyWrapper& user) = 0;
    virtual void RemoveGroupMember(const Web::EntityKeyWrapper& group, const Web::EntityKeyWrapper& user,
                                   std::function<void()> onSuccess) = 0;
    virtual void LeaveGroup(const Web::EntityKeyWrapper& group) = 0;
    virtual void GetModuleModifications(const Web::EntityKeyWrapper& group,
                                        Web::ModificationsResultCallback resultCallback,
                                        Web::ModificationsErrorCallback errorCallback) = 0;
    // Publishes every group whose working copy differs from its stored copy.
    virtual void UpdateModuleModifications(std::function<void()> resultCallback,
                                           Web::PublishErrorCallback errorCallback) = 0;
};

} // namespace Orvana::Systems
