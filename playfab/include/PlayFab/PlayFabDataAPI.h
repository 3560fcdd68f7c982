#pragma once
// Entity object calls on the process-wide client (PlayFabSettings::Instance()).

#include <PlayFab/PlayFabClient.h>

namespace PlayFab {

class PlayFabDataAPI {
public:
    static void GetObjects(const DataModels::GetObjectsRequest& request,
                           ProcessApiCallback<DataModels::GetObjectsResponse> resultCallback,
                           ErrorCallback errorCallback);
    static void SetObjects(const DataModels::SetObjectsRequest& request,
                           ProcessApiCallback<DataModels::SetObjectsResponse> resultCallback,
                           ErrorCallback errorCallback);
};

} // namespace PlayFab
