#pragma once
// The remote configuration fetch on the process-wide client (PlayFabSettings::Instance()).

#include <PlayFab/PlayFabClient.h>

namespace PlayFab {

class PlayFabRemoteConfigAPI {
public:
    static void Fetch(const RemoteConfigModels::FetchConfigRequest& request,
                      ProcessApiCallback<RemoteConfigModels::FetchConfigResult> resultCallback,
                      ErrorCallback errorCallback);
};

} // namespace PlayFab
