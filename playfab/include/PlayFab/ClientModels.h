#pragma once
// Requests and results of the Client calls. Plain structs: fields absent from an answer keep
// their defaults, fields the answer has that are not listed here are ignored. Empty strings and
// unset optionals are left out of requests.
//
// Every non-empty result carries `Request`, a copy of the request that produced it (with any
// password removed).

#include <PlayFab/SharedModels.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace PlayFab::ClientModels {

// Which profile fields a request asks for; the backend answers with the display name by default.
struct PlayerProfileViewConstraints {
    bool ShowAvatarUrl = false;
    bool ShowBannedUntil = false;
    bool ShowCampaignAttributions = false;
    bool ShowContactEmailAddresses = false;
    bool ShowCreated = false;
    bool ShowDisplayName = false;
    bool ShowExperimentVariants = false;
    bool ShowLastLogin = false;
    bool ShowLinkedAccounts = false;
    bool ShowLocations = false;
    bool ShowMemberships = false;
    bool ShowOrigination = false;
    bool ShowPushNotificationRegistrations = false;
    bool ShowStatistics = false;
    bool ShowTags = false;
    bool ShowTotalValueToDateInUsd = false;
    bool ShowValuesToDate = false;
};

// What a sign-in or GetPlayerCombinedInfo should bring back along with its answer.
struct GetPlayerCombinedInfoRequestParams {
    bool GetCharacterInventories = false;
    bool GetCharacterList = false;
    bool GetPlayerProfile = false;
    bool GetPlayerStatistics = false;
    bool GetTitleData = false;
    bool GetUserAccountInfo = false;
    bool GetUserData = false;
    bool GetUserInventory = false;
    bool GetUserReadOnlyData = false;
    bool GetUserVirtualCurrency = false;
    // Unset means all keys.
    std::optional<std::vector<std::string>> PlayerStatisticNames{};
    std::optional<std::vector<std::string>> TitleDataKeys{};
    std::optional<std::vector<std::string>> UserDataKeys{};
    std::optional<std::vector<std::string>> UserReadOnlyDataKeys{};
    std::optional<PlayerProfileViewConstraints> ProfileConstraints{};
};

struct ContactEmailInfoModel {
    std::string EmailAddress{};
    std::string Name{};
    std::string VerificationStatus{}; // "Unverified", "Pending", "Confirmed"
};

struct StatisticModel {
    std::string Name{};
    std::int32_t Value = 0;
    std::int32_t Version = 0;
};

struct TagModel {
    std::string TagValue{};
};

struct PlayerProfileModel {
    std::string PlayerId{}; // the PlayFabId
    std::string TitleId{};
    std::string DisplayName{};
    std::string AvatarUrl{};
    std::string PublisherId{};
    std::string Origination{};
    std::optional<DateTime> Created{};
    std::optional<DateTime> LastLogin{};
    std::optional<DateTime> BannedUntil{};
    std::vector<ContactEmailInfoModel> ContactEmailAddresses{};
    std::vector<StatisticModel> Statistics{};
    std::vector<TagModel> Tags{};
    std::optional<std::uint32_t> TotalValueToDateInUSD{};
};

struct UserPrivateAccountInfo {
    std::string Email{};
};

struct UserTitleInfo {
    std::string DisplayName{};
    std::string AvatarUrl{};
    std::string Origination{}; // "Organic", "IOS", "CustomId", ...
    DateTime Created{};
    std::optional<DateTime> FirstLogin{};
    std::optional<DateTime> LastLogin{};
    std::optional<bool> isBanned{}; // spelt with a lower-case i on the wire
    std::optional<EntityKey> TitlePlayerAccount{};
};

struct UserAccountInfo {
    std::string PlayFabId{};
    std::string Username{};
    DateTime Created{};
    std::optional<UserTitleInfo> TitleInfo{};
    std::optional<UserPrivateAccountInfo> PrivateInfo{};
};

struct UserDataRecord {
    std::string Value{};
    DateTime LastUpdated{};
    std::string Permission{}; // "Private" or "Public"
};

struct StatisticValue {
    std::string StatisticName{};
    std::int32_t Value = 0;
    std::uint32_t Version = 0;
};

struct GetPlayerCombinedInfoResultPayload {
    // Present when the request asked for it (GetUserAccountInfo).
    std::optional<UserAccountInfo> AccountInfo{};
    // Present when asked for and the player has one (a brand-new player may not).
    std::optional<PlayerProfileModel> PlayerProfile{};
    std::vector<StatisticValue> PlayerStatistics{};
    std::map<std::string, std::string> TitleData{};
    std::map<std::string, UserDataRecord> UserData{};
    std::uint32_t UserDataVersion = 0;
    std::map<std::string, UserDataRecord> UserReadOnlyData{};
    std::uint32_t UserReadOnlyDataVersion = 0;
    std::map<std::string, std::int32_t> UserVirtualCurrency{};
};

struct EntityTokenResponse {
    std::optional<EntityKey> Entity{};
    std::string EntityToken{}; // the value for X-EntityToken
    std::optional<DateTime> TokenExpiration{};
};

struct UserSettings {
    bool GatherDeviceInfo = false;
    bool GatherFocusInfo = false;
    bool NeedsAttribution = false;
};

struct LoginWithEmailAddressRequest {
    std::string Email{};
    std::string Password{};
    std::string TitleId{}; // empty: the settings' title id
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters{};
};

struct LoginResult {
    std::string SessionTicket{};
    std::string PlayFabId{};
    bool NewlyCreated = false;
    std::optional<DateTime> LastLoginTime{};
    std::optional<EntityTokenResponse> EntityToken{};
    // Present when the request had InfoRequestParameters.
    std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload{};
    std::optional<UserSettings> SettingsForUser{};
    LoginWithEmailAddressRequest Request{};
};

struct RegisterPlayFabUserRequest {
    std::string TitleId{}; // empty: the settings' title id
    std::string Email{};
    std::string Password{};
    std::string Username{};
    std::string DisplayName{};
    // The backend's default is true (both Username and Email needed); false allows either.
    std::optional<bool> RequireBothUsernameAndEmail{};
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters{};
};

struct RegisterPlayFabUserResult {
    std::string PlayFabId{};
    std::string SessionTicket{};
    std::string Username{};
    std::optional<EntityTokenResponse> EntityToken{};
    std::optional<UserSettings> SettingsForUser{};
    RegisterPlayFabUserRequest Request{};
};

struct SendAccountRecoveryEmailRequest {
    std::string Email{};
    std::string TitleId{}; // empty: the settings' title id
    std::string EmailTemplateId{};
};

struct SendAccountRecoveryEmailResult {
    SendAccountRecoveryEmailRequest Request{};
};

struct GetPlayerCombinedInfoRequest {
    GetPlayerCombinedInfoRequestParams InfoRequestParameters{};
    std::string PlayFabId{}; // empty: the signed-in player
};

struct GetPlayerCombinedInfoResult {
    std::string PlayFabId{};
    std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload{};
    GetPlayerCombinedInfoRequest Request{};
};

struct UpdateUserTitleDisplayNameRequest {
    std::string DisplayName{};
};

struct UpdateUserTitleDisplayNameResult {
    std::string DisplayName{};
    UpdateUserTitleDisplayNameRequest Request{};
};

struct GetPlayerProfileRequest {
    std::string PlayFabId{}; // empty: the signed-in player
    std::optional<PlayerProfileViewConstraints> ProfileConstraints{};
};

struct GetPlayerProfileResult {
    std::optional<PlayerProfileModel> PlayerProfile{};
    GetPlayerProfileRequest Request{};
};

} // namespace PlayFab::ClientModels
