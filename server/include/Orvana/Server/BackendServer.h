#pragma once
// The self-hosted backend as an embeddable object. Light on purpose: the application includes this
// to run the backend in-process (the "embedded" endpoint), so no HTTP or JSON headers leak from here.
//
//   Orvana::Server::BackendServer::Options o;
//   o.Database = dataFolder + "/backend.sqlite";
//   o.TitleId = "ORVANA";
//   Orvana::Server::BackendServer server(o);
//   auto started = server.Start();          // started.Port is the bound port, or started.Error
//   ...
//   server.Stop();                          // finishes requests in flight, then closes the database

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvana::Server {

class BackendServer {
public:
    struct Smtp {
        std::string Host; // empty: mail goes to the outbox folder instead
        int Port = 587;
        std::string Security = "starttls"; // "starttls", "tls" (implicit TLS) or "none"
        std::string User;
        std::string Password; // from a settings file or the environment only; never logged
        std::string From = "Orvana <no-reply@localhost>";
    };

    struct Limits {
        int MaxObjectsPerEntity = 3;
        std::size_t MaxObjectBytes = 64 * 1024;
        std::size_t MaxBodyBytes = 256 * 1024;
        int FailedLoginsPerWindow = 10; // per e-mail address
        std::chrono::seconds FailedLoginWindow{15 * 60};
        int UnauthenticatedRequestsPerMinute = 30; // per client address; 0 switches the limit off
    };

    struct Options {
        std::string ListenHost = "127.0.0.1";
        int Port = 0; // 0: any free port
        // SQLite file path (created with its schema on first start) or a postgresql:// URL.
        std::string Database;
        std::string DatabasePassword; // for a PostgreSQL URL without one; never logged
        std::string TitleId = "ORVANA";
        std::string RemoteConfigFile; // empty: the remote configuration is empty
        std::string OutboxDir;        // where mail goes when no SMTP host is set
        Smtp Mail;
        // Base of the links put into mails, e.g. "https://backend.school.example". Empty: the
        // address the server listens on.
        std::string PublicUrl;
        std::string TlsCertFile; // both set: HTTPS
        std::string TlsKeyFile;
        std::chrono::seconds TokenLifetime{24 * 60 * 60};
        std::chrono::seconds ResetTokenLifetime{60 * 60};
        std::chrono::seconds ApplicationLifetime{30 * 24 * 60 * 60};
        // argon2id cost; values below 19 MiB / 2 passes are raised to that floor.
        std::size_t PasswordHashMemoryBytes = 19u * 1024u * 1024u;
        unsigned PasswordHashPasses = 2;
        Limits Limit;
        int Threads = 0;     // workers for database work (0: 64); idle connections hold none
        int IoThreads = 0;   // threads reading and writing connections; 0: one per core
        int HashThreads = 0; // workers for calls that hash a password; 0: one per core, at most 8
        int PgBatchWriters =
            0; // PostgreSQL: threads committing pending writes together; 0: one transaction each
        int KeepAliveMaxRequests = 1000;
        // An idle keep-alive connection (and a new one before its first request) is closed after
        // this long. Stop closes idle connections at once.
        int KeepAliveSeconds = 75;
        // From the first byte of a request to the end of its header; slower senders are closed.
        int HeaderTimeoutSeconds = 10;
        // Reverse proxies ("10.0.0.5", "10.0.0.0/8") whose X-Forwarded-For names the client for the
        // per-client limits; from any other peer the header is ignored.
        std::vector<std::string> TrustedProxies;
        // GET /healthz and GET /metrics answer on this address (any peer) when AdminPort is set
        // (0: a free port); otherwise on the main address, to loopback peers only.
        std::string AdminListenHost = "127.0.0.1";
        int AdminPort = -1;
        // One line per request and the start/stop notices. Empty: standard error.
        std::function<void(std::string_view line)> Log;
    };

    struct StartResult {
        int Port = 0; // bound port when Error is empty
        std::string Error;
        explicit operator bool() const { return Error.empty(); }
    };

    explicit BackendServer(Options options);
    ~BackendServer(); // stops if still running
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Opens (and if needed creates or migrates) the database, binds and starts serving on a
    // thread of its own. Returns at once with the bound port or the reason it could not start.
    StartResult Start();
    // Graceful: stops accepting, lets requests in flight finish, sends queued mail, closes the
    // database. Safe to call twice.
    void Stop();
    bool IsRunning() const;
    // Loads the TLS certificate and key files again: new connections use them, open ones are not
    // dropped. Returns the reason on failure (the previous ones stay in use).
    std::string ReloadCertificates();
    int Port() const;
    int AdminPort() const; // the bound admin port, or -1
    // The base URL clients use, e.g. "http://127.0.0.1:43127".
    std::string BaseUrl() const;

    static std::string_view Version();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Orvana::Server
