#pragma once
// Client calls on the process-wide client (PlayFabSettings::Instance()).

#include <PlayFab/PlayFabClient.h>

namespace PlayFab {

class PlayFabClientAPI {
public:
    static bool IsClientLoggedIn();
    static void ForgetAllCredentials();

    static void LoginWithEmailAddress(const ClientModels::LoginWithEmailAddressRequest& request,
                                      ProcessApiCallback<ClientModels::LoginResult> resultCallback,
                                      ErrorCallback errorCallback);
    static void
    RegisterPlayFabUser(const ClientModels::RegisterPlayFabUserRequest& request,
                        ProcessApiCallback<ClientModels::RegisterPlayFabUserResult> resultCallback,
                        ErrorCallback errorCallback);
    static void
    SendAccountRecoveryEmail(const ClientModels::SendAccountRecoveryEmailRequest& request,
                             ProcessApiCallback<ClientModels::SendAccountRecoveryEmailResult> resultCallback,
                             ErrorCallback errorCallback);
    static void
    GetPlayerCombinedInfo(const ClientModels::GetPlayerCombinedInfoRequest& request,
                          ProcessApiCallback<ClientModels::GetPlayerCombinedInfoResult> resultCallback,
                          ErrorCallback errorCallback);
    static void UpdateUserTitleDisplayName(
        const ClientModels::UpdateUserTitleDisplayNameRequest& request,
        ProcessApiCallback<ClientModels::UpdateUserTitleDisplayNameResult> resultCallback,
        ErrorCallback errorCallback);
    static void GetPlayerProfile(const ClientModels::GetPlayerProfileRequest& request,
                                 ProcessApiCallback<ClientModels::GetPlayerProfileResult> resultCallback,
                                 ErrorCallback errorCallback);
};

} // namespace PlayFab
