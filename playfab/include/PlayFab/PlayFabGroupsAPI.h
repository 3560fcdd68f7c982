#pragma once
// Groups calls on the process-wide client (PlayFabSettings::Instance()).

#include <PlayFab/PlayFabClient.h>

namespace PlayFab {

class PlayFabGroupsAPI {
public:
    static void CreateGroup(const GroupsModels::CreateGroupRequest& request,
                            ProcessApiCallback<GroupsModels::CreateGroupResponse> resultCallback,
                            ErrorCallback errorCallback);
    static void DeleteGroup(const GroupsModels::DeleteGroupRequest& request,
                            ProcessApiCallback<GroupsModels::EmptyResponse> resultCallback,
                            ErrorCallback errorCallback);
    static void UpdateGroup(const GroupsModels::UpdateGroupRequest& request,
                            ProcessApiCallback<GroupsModels::UpdateGroupResponse> resultCallback,
                            ErrorCallback errorCallback);
    static void GetGroup(const GroupsModels::GetGroupRequest& request,
                         ProcessApiCallback<GroupsModels::GetGroupResponse> resultCallback,
                         ErrorCallback errorCallback);
    static void ListMembership(const GroupsModels::ListMembershipRequest& request,
                               ProcessApiCallback<GroupsModels::ListMembershipResponse> resultCallback,
                               ErrorCallback errorCallback);
    static void ListMembershipOpportunities(
        const GroupsModels::ListMembershipOpportunitiesRequest& request,
        ProcessApiCallback<GroupsModels::ListMembershipOpportunitiesResponse> resultCallback,
        ErrorCallback errorCallback);
    static void ListGroupMembers(const GroupsModels::ListGroupMembersRequest& request,
                                 ProcessApiCallback<GroupsModels::ListGroupMembersResponse> resultCallback,
                                 ErrorCallback errorCallback);
    static void
    ListGroupApplications(const GroupsModels::ListGroupApplicationsRequest& request,
                          ProcessApiCallback<GroupsModels::ListGroupApplicationsResponse> resultCallback,
                          ErrorCallback errorCallback);
    static void ApplyToGroup(const GroupsModels::ApplyToGroupRequest& request,
                             ProcessApiCallback<GroupsModels::ApplyToGroupResponse> resultCallback,
                             ErrorCallback errorCallback);
    static void AcceptGroupApplication(const GroupsModels::AcceptGroupApplicationRequest& request,
                                       ProcessApiCallback<GroupsModels::EmptyResponse> resultCallback,
                                       ErrorCallback errorCallback);
    static void RemoveGroupApplication(const GroupsModels::RemoveGroupApplicationRequest& request,
                                       ProcessApiCallback<GroupsModels::EmptyResponse> resultCallback,
                                       ErrorCallback errorCallback);
    static void RemoveMembers(const GroupsModels::RemoveMembersRequest& request,
                              ProcessApiCallback<GroupsModels::EmptyResponse> resultCallback,
                              ErrorCallback errorCallback);
};

} // namespace PlayFab
