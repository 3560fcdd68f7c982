#pragma once
// The HTTP side on an event loop: a few I/O threads read and write every connection, and the
// request work runs on bounded worker pools, so a slow request never holds a connection's reader
// and an idle or slow connection never holds a worker.

#include "Api.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvana::Server {

struct HttpSettings {
    std::string Host = "127.0.0.1";
    int Port = 0;                         // 0: any free port
    std::string TlsCertFile, TlsKeyFile;  // both set: HTTPS
    int IoThreads = 0;                    // 0: one per core
    int Workers = 8;                      // database work
    int HashWorkers = 4;                  // calls that hash a password
    std::size_t MaxQueuedPerWorker = 256; // beyond this a call is answered 503 at once
    // Calls cheap enough to run on the I/O thread that read them: the hand-off to a worker and
    // back (two thread wake-ups) would cost more than the call.
    std::vector<std::string> InlinePaths;
    std::size_t MaxBodyBytes = 256 * 1024;
    std::size_t MaxHeaderBytes = 16 * 1024;
    // From the first byte of a request to the end of its header.
    std::chrono::seconds HeaderTimeout{10};
    std::chrono::seconds BodyTimeout{20};
    // Between requests on a kept-alive connection, and before the first one.
    std::chrono::seconds IdleTimeout{75};
    int KeepAliveMaxRequests = 1000;
    // Addresses in these ranges ("10.0.0.0/8", "::1/128", a bare address) are proxies whose
    // X-Forwarded-For names the client.
    std::vector<std::string> TrustedProxies;
};

// What /metrics reports of the HTTP layer.
struct HttpCounters {
    std::atomic<std::int64_t> OpenConnections{0};
    std::atomic<std::int64_t> AcceptedConnections{0};
    std::atomic<std::int64_t> InProgress{0}; // read whole, not answered yet
    std::atomic<std::int64_t> QueuedRequests{0};
    std::atomic<std::int64_t> QueuedHashRequests{0};
    std::atomic<std::int64_t> RefusedBusy{0};
    std::atomic<std::int64_t> ClosedSlow{0};
};

class HttpServer {
public:
    using Handler = std::function<ApiResponse(const ApiRequest&)>;
    // One line per request, in the request log's form, plus the layer's own notices.
    using Logger = std::function<void(const std::string&)>;
    // Called once per answered request with its path, status and duration in seconds.
    using Observer = std::function<void(const std::string& path, int status, double seconds)>;

    HttpServer(HttpSettings settings, Handler handler, Logger log, Observer observe = nullptr);
    ~HttpServer(); // stops
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Loads the certificate and binds; returns the bound port. Throws std::runtime_error on
    // failure. Nothing is accepted before Serve.
    int Bind();
    void Serve();
    // No new connections; requests in flight are answered, idle connections closed.
    void Stop();
    // Loads the certificate and key again; new connections use them, open ones keep theirs.
    // Returns the reason on failure (the old ones stay in use).
    std::string ReloadCertificates();
    bool Tls() const;
    const HttpCounters& Counters() const;

    // The client an answer is counted against: the peer, or for a trusted proxy the nearest
    // untrusted address of its X-Forwarded-For.
    static std::string ClientAddress(const std::string& peer, const std::string& forwardedFor,
                                     const std::vector<std::string>& trustedProxies);

    struct Impl;

private:
    std::shared_ptr<Impl> _impl;
};

} // namespace Orvana::Server
