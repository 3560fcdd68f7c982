#pragma once
// Requests and results of the Groups calls (POST /Group/<Op>, authenticated by the entity token).
// An `Entity` left unset means the signed-in player. Results other than EmptyResponse carry
// `Request`, a copy of the request that produced them.

#include <PlayFab/SharedModels.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace PlayFab::GroupsModels {

// An entity with the keys of its parents by entity type; a group member's "master_player_account"
// entry holds the PlayFabId that GetPlayerProfile takes.
struct EntityWithLineage {
    EntityKey Key{};
    std::map<std::string, EntityKey> Lineage{};
};

struct GroupRole {
    std::string RoleId{};
    std::string RoleName{};
};

// A group the entity belongs to, with the roles it holds there.
struct GroupWithRoles {
    EntityKey Group{};
    std::string GroupName{};
    std::int32_t ProfileVersion = 0;
    std::vector<GroupRole> Roles{};
};

struct EntityMemberRole {
    std::string RoleId{};
    std::string RoleName{};
    std::vector<EntityWithLineage> Members{};
};

struct GroupApplication {
    EntityWithLineage Entity{}; // the applicant
    EntityKey Group{};
    DateTime Expires{};
};

struct GroupInvitation {
    EntityKey Group{};
    EntityWithLineage InvitedByEntity{};
    EntityWithLineage InvitedEntity{};
    std::string RoleId{};
    DateTime Expires{};
};

// The answer of calls that return nothing: `data` is {}.
struct EmptyResponse {};

struct CreateGroupRequest {
    std::string GroupName{};
    std::optional<EntityKey> Entity{};
};

struct CreateGroupResponse {
    EntityKey Group{};
    std::string GroupName{};
    std::string AdminRoleId{};
    std::string MemberRoleId{};
    std::map<std::string, std::string> Roles{}; // role id -> role name
    DateTime Created{};
    std::int32_t ProfileVersion = 0;
    CreateGroupRequest Request{};
};

struct DeleteGroupRequest {
    EntityKey Group{};
};

struct UpdateGroupRequest {
    EntityKey Group{};
    std::string GroupName{};
    std::string AdminRoleId{};
    std::string MemberRoleId{};
    std::optional<std::int32_t> ExpectedProfileVersion{};
};

struct UpdateGroupResponse {
    std::int32_t ProfileVersion = 0;
    std::optional<OperationTypes> SetResult{};
    std::string OperationReason{};
    UpdateGroupRequest Request{};
};

// Names the group by key or by name.
struct GetGroupRequest {
    std::optional<EntityKey> Group{};
    std::string GroupName{};
};

struct GetGroupResponse {
    EntityKey Group{};
    std::string GroupName{};
    std::string AdminRoleId{};
    std::string MemberRoleId{};
    std::map<std::string, std::string> Roles{}; // role id -> role name
    DateTime Created{};
    std::int32_t ProfileVersion = 0;
    GetGroupRequest Request{};
};

struct ListMembershipRequest {
    std::optional<EntityKey> Entity{};
};

struct ListMembershipResponse {
    std::vector<GroupWithRoles> Groups{};
    ListMembershipRequest Request{};
};

struct ListMembershipOpportunitiesRequest {
    std::optional<EntityKey> Entity{};
};

struct ListMembershipOpportunitiesResponse {
    std::vector<GroupApplication> Applications{};
    std::vector<GroupInvitation> Invitations{};
    ListMembershipOpportunitiesRequest Request{};
};

struct ListGroupMembersRequest {
    EntityKey Group{};
};

struct ListGroupMembersResponse {
    std::vector<EntityMemberRole> Members{}; // one entry per role
    ListGroupMembersRequest Request{};
};

struct ListGroupApplicationsRequest {
    EntityKey Group{};
};

struct ListGroupApplicationsResponse {
    std::vector<GroupApplication> Applications{};
    ListGroupApplicationsRequest Request{};
};

struct ApplyToGroupRequest {
    EntityKey Group{};
    std::optional<EntityKey> Entity{};
    // The backend's default is true.
    std::optional<bool> AutoAcceptOutstandingInvite{};
};

struct ApplyToGroupResponse {
    EntityWithLineage Entity{};
    EntityKey Group{};
    DateTime Expires{};
    ApplyToGroupRequest Request{};
};

struct AcceptGroupApplicationRequest {
    EntityKey Group{};
    EntityKey Entity{}; // the applicant
};

struct RemoveGroupApplicationRequest {
    EntityKey Group{};
    EntityKey Entity{}; // the applicant
};

struct RemoveMembersRequest {
    EntityKey Group{};
    std::vector<EntityKey> Members{};
    std::string RoleId{}; // empty: from every role
};

} // namespace PlayFab::GroupsModels
