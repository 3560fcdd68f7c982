#include "ModelJson.h"

#include "Json.h"

namespace PlayFab {

void FromJson(const json& j, EntityKey& out) {
    Json::Read(j, "Id", out.Id);
    Json::Read(j, "Type", out.Type);
}

json ToJson(const EntityKey& key) {
    json j = json::object();
    j["Id"] = key.Id;
    Json::Write(j, "Type", key.Type);
    return j;
}

} // namespace PlayFab

namespace PlayFab::ClientModels {

using Json::Read;
using Json::Write;

json ToJson(const PlayerProfileViewConstraints& v) {
    json j = json::object();
    Write(j, "ShowAvatarUrl", v.ShowAvatarUrl);
    Write(j, "ShowBannedUntil", v.ShowBannedUntil);
    Write(j, "ShowCampaignAttributions", v.ShowCampaignAttributions);
    Write(j, "ShowContactEmailAddresses", v.ShowContactEmailAddresses);
    Write(j, "ShowCreated", v.ShowCreated);
    Write(j, "ShowDisplayName", v.ShowDisplayName);
    Write(j, "ShowExperimentVariants", v.ShowExperimentVariants);
    Write(j, "ShowLastLogin", v.ShowLastLogin);
    Write(j, "ShowLinkedAccounts", v.ShowLinkedAccounts);
    Write(j, "ShowLocations", v.ShowLocations);
    Write(j, "ShowMemberships", v.ShowMemberships);
    Write(j, "ShowOrigination", v.ShowOrigination);
    Write(j, "ShowPushNotificationRegistrations", v.ShowPushNotificationRegistrations);
    Write(j, "ShowStatistics", v.ShowStatistics);
    Write(j, "ShowTags", v.ShowTags);
    Write(j, "ShowTotalValueToDateInUsd", v.ShowTotalValueToDateInUsd);
    Write(j, "ShowValuesToDate", v.ShowValuesToDate);
    return j;
}

json ToJson(const GetPlayerCombinedInfoRequestParams& v) {
    json j = json::object();
    Write(j, "GetCharacterInventories", v.GetCharacterInventories);
    Write(j, "GetCharacterList", v.GetCharacterList);
    Write(j, "GetPlayerProfile", v.GetPlayerProfile);
    Write(j, "GetPlayerStatistics", v.GetPlayerStatistics);
    Write(j, "GetTitleData", v.GetTitleData);
    Write(j, "GetUserAccountInfo", v.GetUserAccountInfo);
    Write(j, "GetUserData", v.GetUserData);
    Write(j, "GetUserInventory", v.GetUserInventory);
    Write(j, "GetUserReadOnlyData", v.GetUserReadOnlyData);
    Write(j, "GetUserVirtualCurrency", v.GetUserVirtualCurrency);
    Write(j, "PlayerStatisticNames", v.PlayerStatisticNames);
    Write(j, "TitleDataKeys", v.TitleDataKeys);
    Write(j, "UserDataKeys", v.UserDataKeys);
    Write(j, "UserReadOnlyDataKeys", v.UserReadOnlyDataKeys);
    Write(j, "ProfileConstraints", v.ProfileConstraints);
    return j;
}

json ToJson(const LoginWithEmailAddressRequest& v) {
    json j = json::object();
    Write(j, "Email", v.Email);
    Write(j, "Password", v.Password);
    Write(j, "TitleId", v.TitleId);
    Write(j, "InfoRequestParameters", v.InfoRequestParameters);
    return j;
}

json ToJson(const RegisterPlayFabUserRequest& v) {
    json j = json::object();
    Write(j, "TitleId", v.TitleId);
    Write(j, "Email", v.Email);
    Write(j, "Password", v.Password);
    Write(j, "Username", v.Username);
    Write(j, "DisplayName", v.DisplayName);
    Write(j, "RequireBothUsernameAndEmail", v.RequireBothUsernameAndEmail);
    Write(j, "InfoRequestParameters", v.InfoRequestParameters);
    return j;
}

json ToJson(const SendAccountRecoveryEmailRequest& v) {
    json j = json::object();
    Write(j, "Email", v.Email);
    Write(j, "TitleId", v.TitleId);
    Write(j, "EmailTemplateId", v.EmailTemplateId);
    return j;
}

json ToJson(const GetPlayerCombinedInfoRequest& v) {
    json j = json::object();
    Write(j, "InfoRequestParameters", v.InfoRequestParameters);
    Write(j, "PlayFabId", v.PlayFabId);
    return j;
}

json ToJson(const UpdateUserTitleDisplayNameRequest& v) {
    json j = json::object();
    Write(j, "DisplayName", v.DisplayName);
    return j;
}

json ToJson(const GetPlayerProfileRequest& v) {
    json j = json::object();
    Write(j, "PlayFabId", v.PlayFabId);
    Write(j, "ProfileConstraints", v.ProfileConstraints);
    return j;
}

void FromJson(const json& j, ContactEmailInfoModel& out) {
    Read(j, "EmailAddress", out.EmailAddress);
    Read(j, "Name", out.Name);
    Read(j, "VerificationStatus", out.VerificationStatus);
}

void FromJson(const json& j, StatisticModel& out) {
    Read(j, "Name", out.Name);
    Read(j, "Value", out.Value);
    Read(j, "Version", out.Version);
}

void FromJson(const json& j, TagModel& out) {
    Read(j, "TagValue", out.TagValue);
}

void FromJson(const json& j, PlayerProfileModel& out) {
    Read(j, "PlayerId", out.PlayerId);
    Read(j, "TitleId", out.TitleId);
    Read(j, "DisplayName", out.DisplayName);
    Read(j, "AvatarUrl", out.AvatarUrl);
    Read(j, "PublisherId", out.PublisherId);
    Read(j, "Origination", out.Origination);
    Read(j, "Created", out.Created);
    Read(j, "LastLogin", out.LastLogin);
    Read(j, "BannedUntil", out.BannedUntil);
    Read(j, "ContactEmailAddresses", out.ContactEmailAddresses);
    Read(j, "Statistics", out.Statistics);
    Read(j, "Tags", out.Tags);
    Read(j, "TotalValueToDateInUSD", out.TotalValueToDateInUSD);
}

void FromJson(const json& j, UserPrivateAccountInfo& out) {
    Read(j, "Email", out.Email);
}

void FromJson(const json& j, UserTitleInfo& out) {
    Read(j, "DisplayName", out.DisplayName);
    Read(j, "AvatarUrl", out.AvatarUrl);
    Read(j, "Origination", out.Origination);
    Read(j, "Created", out.Created);
    Read(j, "FirstLogin", out.FirstLogin);
    Read(j, "LastLogin", out.LastLogin);
    Read(j, "isBanned", out.isBanned);
    Read(j, "TitlePlayerAccount", out.TitlePlayerAccount);
}

void FromJson(const json& j, UserAccountInfo& out) {
    Read(j, "PlayFabId", out.PlayFabId);
    Read(j, "Username", out.Username);
    Read(j, "Created", out.Created);
    Read(j, "TitleInfo", out.TitleInfo);
    Read(j, "PrivateInfo", out.PrivateInfo);
}

void FromJson(const json& j, UserDataRecord& out) {
    Read(j, "Value", out.Value);
    Read(j, "LastUpdated", out.LastUpdated);
    Read(j, "Permission", out.Permission);
}

void FromJson(const json& j, StatisticValue& out) {
    Read(j, "StatisticName", out.StatisticName);
    Read(j, "Value", out.Value);
    Read(j, "Version", out.Version);
}

void FromJson(const json& j, GetPlayerCombinedInfoResultPayload& out) {
    Read(j, "AccountInfo", out.AccountInfo);
    Read(j, "PlayerProfile", out.PlayerProfile);
    Read(j, "PlayerStatistics", out.PlayerStatistics);
    Read(j, "TitleData", out.TitleData);
    Read(j, "UserData", out.UserData);
    Read(j, "UserDataVersion", out.UserDataVersion);
    Read(j, "UserReadOnlyData", out.UserReadOnlyData);
    Read(j, "UserReadOnlyDataVersion", out.UserReadOnlyDataVersion);
    Read(j, "UserVirtualCurrency", out.UserVirtualCurrency);
}

void FromJson(const json& j, EntityTokenResponse& out) {
    Read(j, "Entity", out.Entity);
    Read(j, "EntityToken", out.EntityToken);
    Read(j, "TokenExpiration", out.TokenExpiration);
}

void FromJson(const json& j, UserSettings& out) {
    Read(j, "GatherDeviceInfo", out.GatherDeviceInfo);
    Read(j, "GatherFocusInfo", out.GatherFocusInfo);
    Read(j, "NeedsAttribution", out.NeedsAttribution);
}

void FromJson(const json& j, LoginResult& out) {
    Read(j, "SessionTicket", out.SessionTicket);
    Read(j, "PlayFabId", out.PlayFabId);
    Read(j, "NewlyCreated", out.NewlyCreated);
    Read(j, "LastLoginTime", out.LastLoginTime);
    Read(j, "EntityToken", out.EntityToken);
    Read(j, "InfoResultPayload", out.InfoResultPayload);
    Read(j, "SettingsForUser", out.SettingsForUser);
}

void FromJson(const json& j, RegisterPlayFabUserResult& out) {
    Read(j, "PlayFabId", out.PlayFabId);
    Read(j, "SessionTicket", out.SessionTicket);
    Read(j, "Username", out.Username);
    Read(j, "EntityToken", out.EntityToken);
    Read(j, "SettingsForUser", out.SettingsForUser);
}

void FromJson(const json&, SendAccountRecoveryEmailResult&) {}

void FromJson(const json& j, GetPlayerCombinedInfoResult& out) {
    Read(j, "PlayFabId", out.PlayFabId);
    Read(j, "InfoResultPayload", out.InfoResultPayload);
}

void FromJson(const json& j, UpdateUserTitleDisplayNameResult& out) {
    Read(j, "DisplayName", out.DisplayName);
}

void FromJson(const json& j, GetPlayerProfileResult& out) {
    Read(j, "PlayerProfile", out.PlayerProfile);
}

} // namespace PlayFab::ClientModels
