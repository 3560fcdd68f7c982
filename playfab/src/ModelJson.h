#pragma once
// JSON mapping of every model: FromJson for what answers carry, ToJson for requests. Declared in
// the models' own namespaces so that the generic readers in Json.h find them.

#include <PlayFab/ClientModels.h>
#include <PlayFab/DataModels.h>
#include <PlayFab/GroupsModels.h>
#include <PlayFab/RemoteConfigModels.h>

#include <nlohmann/json.hpp>

namespace PlayFab {
using nlohmann::json;
void FromJson(const json& j, EntityKey& out);
json ToJson(const EntityKey& key);
} // namespace PlayFab

namespace PlayFab::ClientModels {
json ToJson(const PlayerProfileViewConstraints& v);
json ToJson(const GetPlayerCombinedInfoRequestParams& v);
json ToJson(const LoginWithEmailAddressRequest& v);
json ToJson(const RegisterPlayFabUserRequest& v);
json ToJson(const SendAccountRecoveryEmailRequest& v);
json ToJson(const GetPlayerCombinedInfoRequest& v);
json ToJson(const UpdateUserTitleDisplayNameRequest& v);
json ToJson(const GetPlayerProfileRequest& v);

void FromJson(const json& j, ContactEmailInfoModel& out);
void FromJson(const json& j, StatisticModel& out);
void FromJson(const json& j, TagModel& out);
void FromJson(const json& j, PlayerProfileModel& out);
void FromJson(const json& j, UserPrivateAccountInfo& out);
void FromJson(const json& j, UserTitleInfo& out);
void FromJson(const json& j, UserAccountInfo& out);
void FromJson(const json& j, UserDataRecord& out);
void FromJson(const json& j, StatisticValue& out);
void FromJson(const json& j, GetPlayerCombinedInfoResultPayload& out);
void FromJson(const json& j, EntityTokenResponse& out);
void FromJson(const json& j, UserSettings& out);
void FromJson(const json& j, LoginResult& out);
void FromJson(const json& j, RegisterPlayFabUserResult& out);
void FromJson(const json& j, SendAccountRecoveryEmailResult& out);
void FromJson(const json& j, GetPlayerCombinedInfoResult& out);
void FromJson(const json& j, UpdateUserTitleDisplayNameResult& out);
void FromJson(const json& j, GetPlayerProfileResult& out);
} // namespace PlayFab::ClientModels

namespace PlayFab::GroupsModels {
json ToJson(const CreateGroupRequest& v);
json ToJson(const DeleteGroupRequest& v);
json ToJson(const UpdateGroupRequest& v);
json ToJson(const GetGroupRequest& v);
json ToJson(const ListMembershipRequest& v);
json ToJson(const ListMembershipOpportunitiesRequest& v);
json ToJson(const ListGroupMembersRequest& v);
json ToJson(const ListGroupApplicationsRequest& v);
json ToJson(const ApplyToGroupRequest& v);
json ToJson(const AcceptGroupApplicationRequest& v);
json ToJson(const RemoveGroupApplicationRequest& v);
json ToJson(const RemoveMembersRequest& v);

void FromJson(const json& j, EntityWithLineage& out);
void FromJson(const json& j, GroupRole& out);
void FromJson(const json& j, GroupWithRoles& out);
void FromJson(const json& j, EntityMemberRole& out);
void FromJson(const json& j, GroupApplication& out);
void FromJson(const json& j, GroupInvitation& out);
void FromJson(const json& j, EmptyResponse& out);
void FromJson(const json& j, CreateGroupResponse& out);
void FromJson(const json& j, UpdateGroupResponse& out);
void FromJson(const json& j, GetGroupResponse& out);
void FromJson(const json& j, ListMembershipResponse& out);
void FromJson(const json& j, ListMembershipOpportunitiesResponse& out);
void FromJson(const json& j, ListGroupMembersResponse& out);
void FromJson(const json& j, ListGroupApplicationsResponse& out);
void FromJson(const json& j, ApplyToGroupResponse& out);
} // namespace PlayFab::GroupsModels

namespace PlayFab::DataModels {
json ToJson(const GetObjectsRequest& v);
// Fails (nothing returned) when a DataObject is not JSON text.
std::optional<json> ToJsonChecked(const SetObjectsRequest& v, std::string& problem);

void FromJson(const json& j, ObjectResult& out);
void FromJson(const json& j, GetObjectsResponse& out);
void FromJson(const json& j, SetObjectInfo& out);
void FromJson(const json& j, SetObjectsResponse& out);
} // namespace PlayFab::DataModels

namespace PlayFab::RemoteConfigModels {
json ToJson(const FetchConfigRequest& v);
void FromJson(const json& j, FetchConfigResult& out);
} // namespace PlayFab::RemoteConfigModels
