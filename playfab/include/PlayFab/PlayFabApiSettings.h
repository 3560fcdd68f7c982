#pragma once
// Where and how the client reaches the backend. Read when a call is made, so a change applies to
// the calls made after it.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace PlayFab {

struct PlayFabApiSettings {
    // Endpoint value meaning "the backend runs inside this process"; its URL is known only once the
    // server listens, and is given in EmbeddedUrl.
    static constexpr std::string_view EMBEDDED = "embedded";
    // Sent as X-PlayFabSDK and in the ?sdk= query.
    static constexpr std::string_view SDK_VERSION_STRING = "OrvanaPlayFab-0.1.0";

    std::string TitleId{};
    // Base URL such as "http://127.0.0.1:8080" or "https://school.example.org"; empty means the
    // hosted service at "https://{TitleId}.playfabapi.com"; EMBEDDED means EmbeddedUrl. Plain
    // http is accepted for loopback hosts only: calls to another host over http fail unsent, unless
    // the environment has ORVANA_ALLOW_INSECURE_BACKEND=1 (a test network).
    std::string Endpoint{};
    // The in-process server's base URL, set by the application once the server listens.
    std::string EmbeddedUrl{};
    // Starts the in-process server and gives its URL (empty if it could not start); asked when a
    // URL is needed and EmbeddedUrl is empty, so a run that never calls the backend never starts it.
    std::function<std::string()> StartEmbedded{};
    // Whole-request limit (connecting, sending and waiting for the answer).
    std::chrono::milliseconds RequestTimeout{10000};
    // PEM file of the certificate authorities to trust instead of the system's, for a self-hosted
    // server with its own certificate; empty means the system's store. Verification stays on.
    std::string CaBundlePath{};

    // The base URL calls go to, without a trailing slash; empty while an embedded endpoint has no
    // URL yet (calls then fail with HostnameNotFound). May start the embedded server.
    std::string GetBaseUrl() const;
};

} // namespace PlayFab
