#include "ModelJson.h"

#include "Json.h"

namespace PlayFab::GroupsModels {

using Json::Read;
using Json::Write;

namespace {
json WithGroup(const EntityKey& group) {
    json j = json::object();
    j["Group"] = ToJson(group);
    return j;
}
} // namespace

json ToJson(const CreateGroupRequest& v) {
    json j = json::object();
    Write(j, "GroupName", v.GroupName);
    Write(j, "Entity", v.Entity);
    return j;
}

json ToJson(const DeleteGroupRequest& v) {
    return WithGroup(v.Group);
}

json ToJson(const UpdateGroupRequest& v) {
    json j = WithGroup(v.Group);
    Write(j, "GroupName", v.GroupName);
    Write(j, "AdminRoleId", v.AdminRoleId);
    Write(j, "MemberRoleId", v.MemberRoleId);
    Write(j, "ExpectedProfileVersion", v.ExpectedProfileVersion);
    return j;
}

json ToJson(const GetGroupRequest& v) {
    json j = json::object();
    Write(j, "Group", v.Group);
    Write(j, "GroupName", v.GroupName);
    return j;
}

json ToJson(const ListMembershipRequest& v) {
    json j = json::object();
    Write(j, "Entity", v.Entity);
    return j;
}

json ToJson(const ListMembershipOpportunitiesRequest& v) {
    json j = json::object();
    Write(j, "Entity", v.Entity);
    return j;
}

json ToJson(const ListGroupMembersRequest& v) {
    return WithGroup(v.Group);
}

json ToJson(const ListGroupApplicationsRequest& v) {
    return WithGroup(v.Group);
}

json ToJson(const ApplyToGroupRequest& v) {
    json j = WithGroup(v.Group);
    Write(j, "Entity", v.Entity);
    Write(j, "AutoAcceptOutstandingInvite", v.AutoAcceptOutstandingInvite);
    return j;
}

json ToJson(const AcceptGroupApplicationRequest& v) {
    json j = WithGroup(v.Group);
    Write(j, "Entity", v.Entity);
    return j;
}

json ToJson(const RemoveGroupApplicationRequest& v) {
    json j = WithGroup(v.Group);
    Write(j, "Entity", v.Entity);
    return j;
}

json ToJson(const RemoveMembersRequest& v) {
    json j = WithGroup(v.Group);
    Write(j, "Members", v.Members);
    Write(j, "RoleId", v.RoleId);
    return j;
}

void FromJson(const json& j, EntityWithLineage& out) {
    Read(j, "Key", out.Key);
    Read(j, "Lineage", out.Lineage);
}

void FromJson(const json& j, GroupRole& out) {
    Read(j, "RoleId", out.RoleId);
    Read(j, "RoleName", out.RoleName);
}

void FromJson(const json& j, GroupWithRoles& out) {
    Read(j, "Group", out.Group);
    Read(j, "GroupName", out.GroupName);
    Read(j, "ProfileVersion", out.ProfileVersion);
    Read(j, "Roles", out.Roles);
}

void FromJson(const json& j, EntityMemberRole& out) {
    Read(j, "RoleId", out.RoleId);
    Read(j, "RoleName", out.RoleName);
    Read(j, "Members", out.Members);
}

void FromJson(const json& j, GroupApplication& out) {
    Read(j, "Entity", out.Entity);
    Read(j, "Group", out.Group);
    Read(j, "Expires", out.Expires);
}

void FromJson(const json& j, GroupInvitation& out) {
    Read(j, "Group", out.Group);
    Read(j, "InvitedByEntity", out.InvitedByEntity);
    Read(j, "InvitedEntity", out.InvitedEntity);
    Read(j, "RoleId", out.RoleId);
    Read(j, "Expires", out.Expires);
}

void FromJson(const json&, EmptyResponse&) {}

namespace {
template <class GroupResponse> void ReadGroupResponse(const json& j, GroupResponse& out) {
    Read(j, "Group", out.Group);
    Read(j, "GroupName", out.GroupName);
    Read(j, "AdminRoleId", out.AdminRoleId);
    Read(j, "MemberRoleId", out.MemberRoleId);
    Read(j, "Roles", out.Roles);
    Read(j, "Created", out.Created);
    Read(j, "ProfileVersion", out.ProfileVersion);
}
} // namespace

void FromJson(const json& j, CreateGroupResponse& out) {
    ReadGroupResponse(j, out);
}

void FromJson(const json& j, GetGroupResponse& out) {
    ReadGroupResponse(j, out);
}

void FromJson(const json& j, UpdateGroupResponse& out) {
    Read(j, "ProfileVersion", out.ProfileVersion);
    Read(j, "SetResult", out.SetResult);
    Read(j, "OperationReason", out.OperationReason);
}

void FromJson(const json& j, ListMembershipResponse& out) {
    Read(j, "Groups", out.Groups);
}

void FromJson(const json& j, ListMembershipOpportunitiesResponse& out) {
    Read(j, "Applications", out.Applications);
    Read(j, "Invitations", out.Invitations);
}

void FromJson(const json& j, ListGroupMembersResponse& out) {
    Read(j, "Members", out.Members);
}

void FromJson(const json& j, ListGroupApplicationsResponse& out) {
    Read(j, "Applications", out.Applications);
}

void FromJson(const json& j, ApplyToGroupResponse& out) {
    Read(j, "Entity", out.Entity);
    Read(j, "Group", out.Group);
    Read(j, "Expires", out.Expires);
}

} // namespace PlayFab::GroupsModels
