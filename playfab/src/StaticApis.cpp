#include <PlayFab/PlayFabClientAPI.h>
#include <PlayFab/PlayFabDataAPI.h>
#include <PlayFab/PlayFabGroupsAPI.h>
#include <PlayFab/PlayFabRemoteConfigAPI.h>
#include <PlayFab/PlayFabSettings.h>

#include <memory>
#include <mutex>

namespace PlayFab {

namespace {
struct Global {
    std::mutex Mutex;
    PlayFabApiSettings Settings;
    std::unique_ptr<PlayFabClient> Client;
};

Global& TheGlobal() {
    static Global global;
    return global;
}
} // namespace

PlayFabClient& PlayFabSettings::Instance() {
    Global& g = TheGlobal();
    std::lock_guard lock(g.Mutex);
    if (!g.Client) g.Client = std::make_unique<PlayFabClient>(g.Settings);
    return *g.Client;
}

void PlayFabSettings::Configure(const PlayFabApiSettings& settings) {
    Global& g = TheGlobal();
    std::lock_guard lock(g.Mutex);
    g.Settings = settings;
    if (g.Client) g.Client->SetSettings(settings);
}

void PlayFabSettings::SetEmbeddedUrl(const std::string& url) {
    Global& g = TheGlobal();
    std::lock_guard lock(g.Mutex);
    g.Settings.EmbeddedUrl = url;
    if (g.Client) g.Client->SetEmbeddedUrl(url);
}

std::size_t PlayFabSettings::Update() {
    PlayFabClient* client = nullptr;
    {
        Global& g = TheGlobal();
        std::lock_guard lock(g.Mutex);
        client = g.Client.get();
    }
    // Not under the lock: callbacks make calls, which reach Instance().
    return client ? client->Update() : 0;
}

void PlayFabSettings::Shutdown() {
    std::unique_ptr<PlayFabClient> client;
    {
        Global& g = TheGlobal();
        std::lock_guard lock(g.Mutex);
        client = std::move(g.Client);
    }
    client.reset();
}

bool PlayFabClientAPI::IsClientLoggedIn() {
    return PlayFabSettings::Instance().IsClientLoggedIn();
}

void PlayFabClientAPI::ForgetAllCredentials() {
    PlayFabSettings::Instance().ForgetAllCredentials();
}

#define PLAYFAB_FORWARD(Api, Models, Op, RequestType, ResultType)                                            \
    void Api::Op(const Models::RequestType& request, ProcessApiCallback<Models::ResultType> resultCallback,  \
                 ErrorCallback errorCallback) {                                                              \
        PlayFabSettings::Instance().Op(request, std::move(resultCallback), std::move(errorCallback));        \
    }

PLAYFAB_FORWARD(PlayFabClientAPI, ClientModels, LoginWithEmailAddress, LoginWithEmailAddressRequest,
                LoginResult)
PLAYFAB_FORWARD(PlayFabClientAPI, ClientModels, RegisterPlayFabUser, RegisterPlayFabUserRequest,
                RegisterPlayFabUserResult)
PLAYFAB_FORWARD(PlayFabClientAPI, ClientModels, SendAccountRecoveryEmail, SendAccountRecoveryEmailRequest,
                SendAccountRecoveryEmailResult)
PLAYFAB_FORWARD(PlayFabClientAPI, ClientModels, GetPlayerCombinedInfo, GetPlayerCombinedInfoRequest,
                GetPlayerCombinedInfoResult)
PLAYFAB_FORWARD(PlayFabClientAPI, ClientModels, UpdateUserTitleDisplayName, UpdateUserTitleDisplayNameRequest,
                UpdateUserTitleDisplayNameResult)
PLAYFAB_FORWARD(PlayFabClientAPI, ClientModels, GetPlayerProfile, GetPlayerProfileRequest,
                GetPlayerProfileResult)

PLAYFAB_FORWARD(PlayFabGroupsAPI, GroupsModels, CreateGroup, CreateGroupRequest, CreateGroupResponse)
PLAYFAB_FORWARD(PlayFabGroupsAPI, GroupsModels, DeleteGroup, DeleteGroupRequest, EmptyResponse)
PLAYFAB_FORWARD(PlayFabGroupsAPI, GroupsModels, UpdateGroup, UpdateGroupRequest, UpdateGroupResponse)
PLAYFAB_FORWARD(PlayFabGroupsAPI, GroupsModels, GetGroup, GetGroupRequest, GetGroupResponse)
PLAYFAB_FORWARD(PlayFabGroupsAPI, GroupsModels, ListMembership, ListMembershipRequest, ListMembershipResponse)
PLAYFAB_FORWARD(PlayFabGroupsAPI, GroupsModels, ListMembershipOpportunities,
                ListMembershipOpportunitiesRequest, ListMembershipOpportunitiesResponse)
PLAYFAB_FORWARD(PlayFabGroupsAPI, GroupsModels, ListGroupMembers, ListGroupMembersRequest,
                ListGroupMembersResponse)
PLAYFAB_FORWARD(PlayFabGroupsAPI, GroupsModels, ListGroupApplications, ListGroupApplicationsRequest,
                ListGroupApplicationsResponse)
PLAYFAB_FORWARD(PlayFabGroupsAPI, GroupsModels, ApplyToGroup, ApplyToGroupRequest, ApplyToGroupResponse)
PLAYFAB_FORWARD(PlayFabGroupsAPI, GroupsModels, AcceptGroupApplication, AcceptGroupApplicationRequest,
                EmptyResponse)
PLAYFAB_FORWARD(PlayFabGroupsAPI, GroupsModels, RemoveGroupApplication, RemoveGroupApplicationRequest,
                EmptyResponse)
PLAYFAB_FORWARD(PlayFabGroupsAPI, GroupsModels, RemoveMembers, RemoveMembersRequest, EmptyResponse)

PLAYFAB_FORWARD(PlayFabDataAPI, DataModels, GetObjects, GetObjectsRequest, GetObjectsResponse)
PLAYFAB_FORWARD(PlayFabDataAPI, DataModels, SetObjects, SetObjectsRequest, SetObjectsResponse)

#undef PLAYFAB_FORWARD

void PlayFabRemoteConfigAPI::Fetch(const RemoteConfigModels::FetchConfigRequest& request,
                                   ProcessApiCallback<RemoteConfigModels::FetchConfigResult> resultCallback,
                                   ErrorCallback errorCallback) {
    PlayFabSettings::Instance().FetchConfig(request, std::move(resultCallback), std::move(errorCallback));
}

} // namespace PlayFab
