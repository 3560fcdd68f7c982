#pragma once
// One connection to the backend: settings, signed-in state, and a queue of calls that a single
// worker thread sends in order over one reused connection.
//
// Threads. Calls may be made from any thread and return at once. Their callbacks run only inside
// Update(), on the thread that calls it, in the order the calls were made: the frame loop calls
// Update() once per frame, which makes the callbacks main-thread code. Exactly one of a call's two
// callbacks runs, once (either may be empty). Nothing here throws.
//
// Sign-in. A successful LoginWithEmailAddress or RegisterPlayFabUser stores the session ticket and
// entity token before its callback runs; later Client calls send the ticket as X-Authorization,
// Groups and Object calls the token as X-EntityToken. ForgetAllCredentials() signs out locally.
//
// Update() called from inside a callback does nothing (the outer Update() keeps the order). A
// callback that throws: the exception leaves Update(), the answers behind it wait for the next.
//
// Shutdown. Shutdown() (also run by the destructor) cancels the call in flight, drops queued calls
// and undelivered answers, and joins the worker. No callback runs after it, and calls made after
// it are dropped. Shutdown() may be called from a callback (the rest of that Update() is then
// skipped); the destructor may not.

#include <PlayFab/ClientModels.h>
#include <PlayFab/DataModels.h>
#include <PlayFab/GroupsModels.h>
#include <PlayFab/PlayFabApiSettings.h>
#include <PlayFab/PlayFabAuthenticationContext.h>
#include <PlayFab/PlayFabError.h>
#include <PlayFab/RemoteConfigModels.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace PlayFab {

template <class Result> using ProcessApiCallback = std::function<void(const Result&)>;
using ErrorCallback = std::function<void(const PlayFabError&)>;

class PlayFabClient {
public:
    explicit PlayFabClient(PlayFabApiSettings settings = {});
    ~PlayFabClient();
    PlayFabClient(const PlayFabClient&) = delete;
    PlayFabClient& operator=(const PlayFabClient&) = delete;

    PlayFabApiSettings GetSettings() const;
    void SetSettings(PlayFabApiSettings settings);
    // Gives the in-process server's URL once it listens (for the "embedded" endpoint).
    void SetEmbeddedUrl(std::string url);

    bool IsClientLoggedIn() const;
    bool IsEntityLoggedIn() const;
    PlayFabAuthenticationContext GetAuthenticationContext() const;
    void ForgetAllCredentials();

    // Runs the callbacks of every answer that has arrived; returns how many ran.
    std::size_t Update();
    // Calls made and not yet delivered (queued, in flight, or waiting for Update()).
    std::size_t PendingCalls() const;
    void Shutdown();

    // Client (POST /Client/<Op>)
    void LoginWithEmailAddress(const ClientModels::LoginWithEmailAddressRequest& request,
                               ProcessApiCallback<ClientModels::LoginResult> resultCallback,
                               ErrorCallback errorCallback);
    void RegisterPlayFabUser(const ClientModels::RegisterPlayFabUserRequest& request,
                             ProcessApiCallback<ClientModels::RegisterPlayFabUserResult> resultCallback,
                             ErrorCallback errorCallback);
    void
    SendAccountRecoveryEmail(const ClientModels::SendAccountRecoveryEmailRequest& request,
                             ProcessApiCallback<ClientModels::SendAccountRecoveryEmailResult> resultCallback,
                             ErrorCallback errorCallback);
    void GetPlayerCombinedInfo(const ClientModels::GetPlayerCombinedInfoRequest& request,
                               ProcessApiCallback<ClientModels::GetPlayerCombinedInfoResult> resultCallback,
                               ErrorCallback errorCallback);
    void UpdateUserTitleDisplayName(
        const ClientModels::UpdateUserTitleDisplayNameRequest& request,
        ProcessApiCallback<ClientModels::UpdateUserTitleDisplayNameResult> resultCallback,
        ErrorCallback errorCallback);
    void GetPlayerProfile(const ClientModels::GetPlayerProfileRequest& request,
                          ProcessApiCallback<ClientModels::GetPlayerProfileResult> resultCallback,
                          ErrorCallback errorCallback);

    // Groups (POST /Group/<Op>)
    void CreateGroup(const GroupsModels::CreateGroupRequest& request,
                     ProcessApiCallback<GroupsModels::CreateGroupResponse> resultCallback,
                     ErrorCallback errorCallback);
    void DeleteGroup(const GroupsModels::DeleteGroupRequest& request,
                     ProcessApiCallback<GroupsModels::EmptyResponse> resultCallback,
                     ErrorCallback errorCallback);
    void UpdateGroup(const GroupsModels::UpdateGroupRequest& request,
                     ProcessApiCallback<GroupsModels::UpdateGroupResponse> resultCallback,
                     ErrorCallback errorCallback);
    void GetGroup(const GroupsModels::GetGroupRequest& request,
                  ProcessApiCallback<GroupsModels::GetGroupResponse> resultCallback,
                  ErrorCallback errorCallback);
    void ListMembership(const GroupsModels::ListMembershipRequest& request,
                        ProcessApiCallback<GroupsModels::ListMembershipResponse> resultCallback,
                        ErrorCallback errorCallback);
    void ListMembershipOpportunities(
        const GroupsModels::ListMembershipOpportunitiesRequest& request,
        ProcessApiCallback<GroupsModels::ListMembershipOpportunitiesResponse> resultCallback,
        ErrorCallback errorCallback);
    void ListGroupMembers(const GroupsModels::ListGroupMembersRequest& request,
                          ProcessApiCallback<GroupsModels::ListGroupMembersResponse> resultCallback,
                          ErrorCallback errorCallback);
    void ListGroupApplications(const GroupsModels::ListGroupApplicationsRequest& request,
                               ProcessApiCallback<GroupsModels::ListGroupApplicationsResponse> resultCallback,
                               ErrorCallback errorCallback);
    void ApplyToGroup(const GroupsModels::ApplyToGroupRequest& request,
                      ProcessApiCallback<GroupsModels::ApplyToGroupResponse> resultCallback,
                      ErrorCallback errorCallback);
    void AcceptGroupApplication(const GroupsModels::AcceptGroupApplicationRequest& request,
                                ProcessApiCallback<GroupsModels::EmptyResponse> resultCallback,
                                ErrorCallback errorCallback);
    void RemoveGroupApplication(const GroupsModels::RemoveGroupApplicationRequest& request,
                                ProcessApiCallback<GroupsModels::EmptyResponse> resultCallback,
                                ErrorCallback errorCallback);
    void RemoveMembers(const GroupsModels::RemoveMembersRequest& request,
                       ProcessApiCallback<GroupsModels::EmptyResponse> resultCallback,
                       ErrorCallback errorCallback);

    // Data (POST /Object/<Op>)
    void GetObjects(const DataModels::GetObjectsRequest& request,
                    ProcessApiCallback<DataModels::GetObjectsResponse> resultCallback,
                    ErrorCallback errorCallback);
    void SetObjects(const DataModels::SetObjectsRequest& request,
                    ProcessApiCallback<DataModels::SetObjectsResponse> resultCallback,
                    ErrorCallback errorCallback);

    // Remote configuration (POST /RemoteConfig/Fetch)
    void FetchConfig(const RemoteConfigModels::FetchConfigRequest& request,
                     ProcessApiCallback<RemoteConfigModels::FetchConfigResult> resultCallback,
                     ErrorCallback errorCallback);

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace PlayFab
