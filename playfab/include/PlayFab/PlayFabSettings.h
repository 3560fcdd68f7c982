#pragma once
// The process-wide client behind PlayFabClientAPI, PlayFabGroupsAPI, PlayFabDataAPI and
// PlayFabRemoteConfigAPI. The frame loop calls PlayFabSettings::Update() once per frame; that is
// where every callback of those calls runs.

#include <PlayFab/PlayFabApiSettings.h>

#include <cstddef>

namespace PlayFab {

class PlayFabClient;

class PlayFabSettings {
public:
    // The process-wide client, created on first use with the settings last given to Configure().
    static PlayFabClient& Instance();
    // Sets the settings of the process-wide client (they apply to calls made afterwards).
    static void Configure(const PlayFabApiSettings& settings);
    static void SetEmbeddedUrl(const std::string& url);
    // The pump: runs the callbacks of the answers that have arrived; returns how many ran.
    static std::size_t Update();
    // Stops and destroys the process-wide client: queued calls are dropped, no callback runs any
    // more. The next Instance() starts a fresh, signed-out client.
    static void Shutdown();
};

} // namespace PlayFab
