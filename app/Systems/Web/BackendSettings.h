#pragma once
// Where the application's backend is and which title it speaks for. Configured values come from
// the registry asset; a deployment overrides them, in rising order of precedence, with the file
// "backend.json" in the persistent data folder ({"TitleId": ..., "Endpoint": ..., "CaBundlePath":
// ...}) and the environment variables ORVANA_TITLE_ID, ORVANA_BACKEND_ENDPOINT and
// ORVANA_BACKEND_CA_BUNDLE.
//
// Endpoint "embedded" starts the backend inside this process (EmbeddedBackend.h) and resolves to
// its loopback URL. Plain http:// is accepted only for loopback hosts unless
// ORVANA_ALLOW_INSECURE_BACKEND=1 is set: passwords and session tickets would cross the
// network in the clear.
#include <PlayFab/PlayFabApiSettings.h>

#include <string>

namespace Orvana::Systems::Web {

struct BackendSettings {
    std::string TitleId;
    std::string Endpoint;
    std::string CaBundlePath;

    // The configured values with the deployment's overrides applied.
    static BackendSettings Resolve(BackendSettings configured);
    // Client settings for these values; starts the embedded backend when asked for. An empty
    // `error` means the settings are usable; otherwise calls made with them fail.
    PlayFab::PlayFabApiSettings ToClientSettings(std::string& error) const;
};

// True for http(s) URLs whose host is 127.0.0.1, ::1 or localhost.
bool IsLoopbackUrl(const std::string& url);

} // namespace Orvana::Systems::Web
