#include <PlayFab/PlayFabApiSettings.h>

namespace PlayFab {

std::string PlayFabApiSettings::GetBaseUrl() const {
    std::string base;
    if (Endpoint.empty())
        base = "https://" + TitleId + ".playfabapi.com";
    else if (Endpoint == EMBEDDED)
        base = EmbeddedUrl.empty() && StartEmbedded ? StartEmbedded() : EmbeddedUrl;
    else
        base = Endpoint;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

} // namespace PlayFab
