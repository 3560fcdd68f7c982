#include "Systems/Web/BackendSettings.h"

#include "Systems/Web/EmbeddedBackend.h"
#include "Utils/AppFolders.h"

#include <Orvana/Core/Log.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace Orvana::Systems::Web {

namespace {
void FromEnvironment(const char* name, std::string& value) {
    const char* v = std::getenv(name);
    if (v && *v) value = v;
}

void FromFile(BackendSettings& s) {
    const auto path = Utils::AppFolders::PersistentDataPath() / "backend.json";
    std::ifstream in(path);
    if (!in) return;
    auto j = nlohmann::json::parse(in, nullptr, false, true);
    if (!j.is_object()) {
        Orvana::Log::Error("Ignoring " + path.string() + ": not a JSON object");
        return;
    }
    auto read = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    read("TitleId", s.TitleId);
    read("Endpoint", s.Endpoint);
    read("CaBundlePath", s.CaBundlePath);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

bool IsLoopbackUrl(const std::string& url) {
    const std::string u = Lower(url);
    std::string rest;
    if (u.rfind("http://", 0) == 0)
        rest = u.substr(7);
    else if (u.rfind("https://", 0) == 0)
        rest = u.substr(8);
    else
        return false;
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    std::string host;
    if (!rest.empty() && rest[0] == '[')
        host = rest.substr(0, rest.find(']') + 1);
    else
        host = rest.substr(0, rest.find(':'));
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

BackendSettings BackendSettings::Resolve(BackendSettings configured) {
    FromFile(configured);
    FromEnvironment("ORVANA_TITLE_ID", configured.TitleId);
    FromEnvironment("ORVANA_BACKEND_ENDPOINT", configured.Endpoint);
    FromEnvironment("ORVANA_BACKEND_CA_BUNDLE", configured.CaBundlePath);
    return configured;
}

PlayFab::PlayFabApiSettings BackendSettings::ToClientSettings(std::string& error) const {
    error.clear();
    PlayFab::PlayFabApiSettings s;
    s.TitleId = TitleId;
    s.Endpoint = Endpoint;
    s.CaBundlePath = CaBundlePath;
    if (Endpoint == PlayFab::PlayFabApiSettings::EMBEDDED) {
        // Started on the first call: reading a page needs no backend, and starting one costs
        // most of a cold start.
        s.StartEmbedded = [titleId = TitleId] {
            std::string problem;
            std::string url = EmbeddedBackend::EnsureStarted(titleId, problem);
            if (!problem.empty()) Orvana::Log::Error("The backend is not available: " + problem);
            return url;
        };
        return s;
    }
    const char* allow = std::getenv("ORVANA_ALLOW_INSECURE_BACKEND");
    const bool insecureAllowed = allow && std::string(allow) == "1";
    if (Lower(Endpoint).rfind("http://", 0) == 0 && !IsLoopbackUrl(Endpoint) && !insecureAllowed) {
        error = "refusing the unencrypted backend address " + Endpoint +
                " (use https, or set ORVANA_ALLOW_INSECURE_BACKEND=1)";
        // An endpoint the client cannot reach: every call fails instead of sending secrets.
        s.Endpoint = PlayFab::PlayFabApiSettings::EMBEDDED;
        s.EmbeddedUrl.clear();
    } else if (!Endpoint.empty() && Lower(Endpoint).rfind("http://", 0) != 0 &&
               Lower(Endpoint).rfind("https://", 0) != 0) {
        error = "the backend address " + Endpoint + " is neither \"embedded\" nor an http(s) URL";
        s.Endpoint = PlayFab::PlayFabApiSettings::EMBEDDED;
        s.EmbeddedUrl.clear();
    }
    return s;
}

} // namespace Orvana::Systems::Web
