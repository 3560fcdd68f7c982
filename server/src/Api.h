#pragma once
// Request handling without the HTTP library: one request in, one response out. The HTTP adapter
// (BackendServer) and the fuzzer both drive this.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvana::Server {

class IDatabase;
class Mailer;

struct ApiRequest {
    std::string Method; // "GET", "POST", ...
    std::string Path;   // without the query
    std::string Body;
    std::string RemoteAddr;
    std::map<std::string, std::string> Params; // query and form fields
    // Header look-up by name, case-insensitive; empty when absent.
    std::function<std::string(const std::string&)> Header;
};

struct ApiResponse {
    int Status = 200;
    std::string ContentType = "application/json";
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Outcome; // "OK" or the error name; for the request log
};

struct ApiConfig {
    std::string TitleId;
    std::string PublicUrl;        // base of links in mails
    std::string RemoteConfigJson; // {"key": {"Type": ..., "Value": ...}} or empty
    std::chrono::seconds TokenLifetime{86400};
    std::chrono::seconds ResetTokenLifetime{3600};
    std::chrono::seconds ApplicationLifetime{30 * 86400};
    std::size_t HashMemoryBytes = 19u * 1024u * 1024u;
    unsigned HashPasses = 2;
    int MaxObjectsPerEntity = 3;
    std::size_t MaxObjectBytes = 64 * 1024;
    std::size_t MaxBodyBytes = 256 * 1024;
    int FailedLoginsPerWindow = 10;
    std::chrono::seconds FailedLoginWindow{900};
    int UnauthenticatedRequestsPerMinute = 30;
};

class Api {
public:
    Api(ApiConfig config, IDatabase& db, Mailer& mailer);
    ~Api();
    // Never throws: every failure becomes an error envelope.
    ApiResponse Handle(const ApiRequest& request);
    // Whether `path` is one of the calls (or the reset page), for metrics by call.
    bool KnowsPath(const std::string& path) const;
    // Removes expired tokens, applications and throttling records.
    void Cleanup();
    // The envelope for an HTTP-level failure before routing (e.g. 413 from the HTTP library).
    static ApiResponse TransportError(int status);
    // Turns a remote configuration file's text into the served form; throws std::runtime_error
    // with the reason when the file is malformed.
    static std::string NormalizeRemoteConfig(const std::string& fileText);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Orvana::Server
