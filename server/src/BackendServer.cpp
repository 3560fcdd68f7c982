// The backend put together: the HTTP layer in front of Api, the cleanup timer and the order of
// start-up and shut-down.
#include "Orvana/Server/BackendServer.h"
#include "Cores.h"

#include "Api.h"
#include "Crypto.h"
#include "Database.h"
#include "HttpServer.h"
#include "Mailer.h"
#include "Metrics.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#ifndef ORVANA_VERSION
// Stands in when the build defines no version; it shows up in the start-up log line and in
// Version().
#define ORVANA_VERSION "0.0.0"
#endif

namespace Orvana::Server {

namespace {

// Opened in binary mode so the bytes arrive unchanged. A file that cannot be opened throws, and
// Start() turns that into its error text. An empty file gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Start() fills the pointers from the database outwards and Teardown() empties them the other way
// round. The HTTP callbacks capture this, so the Impl must outlive both servers and must not move.
struct BackendServer::Impl {
    Options Opt;
    std::unique_ptr<IDatabase> Db;
    std::unique_ptr<Mailer> Mail;
    std::unique_ptr<Api> Handler;
    std::unique_ptr<HttpServer> Http, AdminHttp;
    Metrics Stats;
    // -1 while there is no admin listener; Teardown() puts it back.
    std::atomic<int> BoundAdminPort{-1};
    std::thread CleanupThread;
    // Written only under StateMutex, but atomic so that IsRunning() can read it without waiting
    // for a slow Start() or Stop().
    std::atomic<bool> Running{false};
    std::atomic<int> BoundPort{0};
    std::mutex StateMutex; // Start and Stop
    // Guards StopCleanup and pairs with CleanupWake. It is not held during a cleanup pass.
    std::mutex CleanupMutex;
    std::condition_variable CleanupWake;
    bool StopCleanup = false;
    std::mutex LogMutex;

    // Several threads log, and the mutex keeps their lines whole. Opt.Log runs with the mutex
    // held, so a callback must not lead back here; it must not call Start() or Stop() either, as
    // both log while holding StateMutex.
    void Log(const std::string& line) {
        std::lock_guard lock(LogMutex);
        if (Opt.Log) {
            Opt.Log(line);
            return;
        }
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }

    std::string Scheme() const { return Opt.TlsCertFile.empty() ? "http" : "https"; }

    std::string BaseUrl() const {
        std::string host = Opt.ListenHost;
        if (host == "0.0.0.0" || host == "::" || host.empty()) host = "127.0.0.1";
        if (host.find(':') != std::string::npos) host = "[" + host + "]";
        return Scheme() + "://" + host + ":" + std::to_string(BoundPort.load());
    }

    static bool IsAdminPath(const std::string& path) { return path == "/healthz" || path == "/metrics"; }

    // A loopback peer that no proxy speaks for: a local reverse proxy forwarding the outside world
    // adds X-Forwarded-For, and is then not local.
    static bool IsLocal(const ApiRequest& r) {
        // rfind with position 0 is a prefix test. A request that carries no header look-up counts
        // as not local.
        const bool loopback = r.RemoteAddr.rfind("127.", 0) == 0 || r.RemoteAddr == "::1";
        return loopback && r.Header && r.Header("X-Forwarded-For").empty() && r.Header("Forwarded").empty();
    }

    ApiResponse Admin(const ApiRequest& r) {
        if (r.Method != "GET") return Api::TransportError(405);
        ApiResponse a;
        a.ContentType = "text/plain; charset=utf-8";
        a.Outcome = "OK";
        if (r.Path == "/metrics") {
            a.ContentType = "text/plain; version=0.0.4; charset=utf-8";
            // The counters are those of the main server, even when the admin listener answers the
            // request.
            a.Body = Stats.Render(Http->Counters());
            Db->AppendMetrics(a.Body);
            return a;
        }
        // Health means that the database answers a trivial read. A failure becomes a 503 answer
        // here instead of an exception in the HTTP layer.
        try {
            Db->Run(TxKind::Read, [](ITransaction& tx) { tx.QueryOne("SELECT 1"); });
            a.Body = "ok\n";
        } catch (const std::exception&) {
            a.Status = 503;
            a.Body = "the database does not answer\n";
            a.Outcome = "DatabaseUnavailable";
        }
        return a;
    }

    // The admin paths are answered on the main port only for local callers and only without an
    // admin listener. In the other cases they go to Handler like any path.
    ApiResponse Serve(const ApiRequest& r) {
        if (IsAdminPath(r.Path) && !AdminHttp && IsLocal(r)) return Admin(r);
        return Handler->Handle(r);
    }

    void CleanupLoop() {
        std::unique_lock lock(CleanupMutex);
        // wait_for returns the predicate's value: false after 60 seconds, which starts a pass, or
        // true once Teardown() sets the flag. The first pass therefore comes a minute after
        // start-up. A flag set before the wait begins is seen too, as the predicate is tested
        // first.
        while (!CleanupWake.wait_for(lock, std::chrono::seconds(60), [&] { return StopCleanup; })) {
            // Released so that Teardown() can set StopCleanup during a pass; its join still waits
            // for that pass to end.
            lock.unlock();
            try {
                Handler->Cleanup();
            } catch (const std::exception& e) {
                // An exception leaving the thread would end the process. Logged instead, it costs
                // one pass and the next comes a minute later.
                Log(std::string("cleanup failed: ") + e.what());
            }
            lock.lock();
        }
    }

    // Failures come back as port 0 with a text, not as exceptions. A call while running changes
    // nothing and returns the port in use.
    StartResult Start() {
        std::lock_guard guard(StateMutex);
        if (Running) return {BoundPort, ""};
        try {
            // libsodium has to be initialised before its other functions are used.
            Crypto::Init();
            ApiConfig c;
            c.TitleId = Opt.TitleId;
            if (!Opt.RemoteConfigFile.empty())
                c.RemoteConfigJson = Api::NormalizeRemoteConfig(ReadFile(Opt.RemoteConfigFile));
            c.TokenLifetime = Opt.TokenLifetime;
            c.ResetTokenLifetime = Opt.ResetTokenLifetime;
            c.ApplicationLifetime = Opt.ApplicationLifetime;
            c.HashMemoryBytes = Opt.PasswordHashMemoryBytes;
            c.HashPasses = Opt.PasswordHashPasses;
            c.MaxObjectsPerEntity = Opt.Limit.MaxObjectsPerEntity;
            c.MaxObjectBytes = Opt.Limit.MaxObjectBytes;
            c.MaxBodyBytes = Opt.Limit.MaxBodyBytes;
            c.FailedLoginsPerWindow = Opt.Limit.FailedLoginsPerWindow;
            c.FailedLoginWindow = Opt.Limit.FailedLoginWindow;
            c.UnauthenticatedRequestsPerMinute = Opt.Limit.UnauthenticatedRequestsPerMinute;
            // Nothing has been opened yet, so this can return without Teardown().
            if (Opt.TitleId.empty()) return {0, "no title id given"};

            // Writes wait on the group commit in their worker, so there are many more workers than
            // cores: a commit can only group the writes that have a worker waiting on it (64 gave
            // 200 writing clients a p99 under 40 ms on two cores; 16 gave 128 ms).
            const int threads = Opt.Threads > 0 ? Opt.Threads : 64;
            // PostgreSQL connections are opened up front and a server commonly allows 100 in all, so
            // several servers sharing one stay at 16 each unless --threads says otherwise (SQLite
            // ignores the number: each reading thread opens its own).
            Db = OpenDatabase({Opt.Database, Opt.DatabasePassword,
                               Opt.Threads > 0 ? std::min(threads, 256) : 16, Opt.PgBatchWriters});

            MailSettings m{Opt.Mail.Host,     Opt.Mail.Port, Opt.Mail.Security, Opt.Mail.User,
                           Opt.Mail.Password, Opt.Mail.From, Opt.OutboxDir};
            Mail = std::make_unique<Mailer>(m, [this](const std::string& line) { Log(line); });
            // Thrown rather than returned, so that the catch below closes the database that is
            // already open.
            if (auto problem = Mail->Validate(); !problem.empty()) throw std::runtime_error(problem);

            HttpSettings h;
            h.Host = Opt.ListenHost;
            h.Port = Opt.Port;
            h.TlsCertFile = Opt.TlsCertFile;
            h.TlsKeyFile = Opt.TlsKeyFile;
            h.IoThreads = Opt.IoThreads;
            h.Workers = threads;
            // Hashing keeps a core busy, so its workers follow the usable cores, from 1 to 8:
            // twelve cores give 8.
            h.HashWorkers = Opt.HashThreads > 0 ? Opt.HashThreads : std::clamp(UsableCores(), 1, 8);
            h.MaxBodyBytes = Opt.Limit.MaxBodyBytes;
            h.HeaderTimeout = std::chrono::seconds(std::max(1, Opt.HeaderTimeoutSeconds));
            h.IdleTimeout = std::chrono::seconds(std::max(1, Opt.KeepAliveSeconds));
            h.KeepAliveMaxRequests = std::max(1, Opt.KeepAliveMaxRequests);
            h.TrustedProxies = Opt.TrustedProxies;
            // A SQLite read takes microseconds and never waits for a writer (WAL); a PostgreSQL
            // one waits for the network, so it stays on the workers.
            if (std::string(Db->Dialect()) == "sqlite") h.InlinePaths = {"/Object/GetObjects"};
            // The callbacks use Handler, which is still null here. It is created below, before
            // Http->Serve() is called.
            Http = std::make_unique<HttpServer>(
                h, [this](const ApiRequest& request) { return Serve(request); },
                [this](const std::string& line) { Log(line); },
                [this](const std::string& path, int status, double seconds) {
                    Stats.Observe(path, Handler->KnowsPath(path), status, seconds);
                });
            // Binding comes before Api is built because the public URL may have to contain the
            // port actually bound.
            const int port = Http->Bind();
            // A negative AdminPort means no second listener, and Serve() then answers the admin
            // paths itself.
            if (Opt.AdminPort >= 0) {
                HttpSettings a;
                a.Host = Opt.AdminListenHost;
                a.Port = Opt.AdminPort;
                a.IoThreads = 1;
                a.Workers = 1;
                a.HashWorkers = 1;
                a.MaxBodyBytes = 1024;
                AdminHttp = std::make_unique<HttpServer>(
                    a,
                    [this](const ApiRequest& r) {
                        return IsAdminPath(r.Path) ? Admin(r) : Api::TransportError(404);
                    },
                    [this](const std::string& line) { Log(line); });
                BoundAdminPort = AdminHttp->Bind();
            }
            // Has to be stored before BaseUrl() is called, which reads it.
            BoundPort = port;
            // One trailing slash is dropped, because StartRecovery() appends a path that begins
            // with a slash.
            if (Opt.PublicUrl.empty())
                c.PublicUrl = BaseUrl();
            else
                c.PublicUrl = Opt.PublicUrl.back() == '/' ? Opt.PublicUrl.substr(0, Opt.PublicUrl.size() - 1)
                                                          : Opt.PublicUrl;
            Handler = std::make_unique<Api>(c, *Db, *Mail);
            Http->Serve();
            if (AdminHttp) AdminHttp->Serve();
            // An earlier Teardown() leaves this true, and the new thread would end at once. No
            // lock is needed, as the thread does not exist yet.
            StopCleanup = false;
            CleanupThread = std::thread([this] { CleanupLoop(); });
            Running = true;
            Log("orvana-backend " + std::string(ORVANA_VERSION) + " listening on " + BaseUrl() + " (" +
                Db->Dialect() + ", title " + Opt.TitleId + ")");
            if (AdminHttp)
                Log("health and metrics on " + Opt.AdminListenHost + ":" +
                    std::to_string(BoundAdminPort.load()));
            return {port, ""};
        } catch (const std::exception& e) {
            // Called directly because Stop() would lock StateMutex a second time. Teardown() copes
            // with a half-built server: it checks each pointer before use and joins only a thread
            // that was started.
            Teardown();
            return {0, e.what()};
        }
    }

    // Order matters: no new requests, requests in flight finish, queued mail goes out (it may still
    // need the database), then the database closes.
    void Teardown() {
        if (AdminHttp) AdminHttp->Stop();
        if (Http) Http->Stop();
        {
            // Setting the flag under the mutex keeps it from falling between the loop's test and
            // its sleep, where the wake-up would be lost.
            std::lock_guard lock(CleanupMutex);
            StopCleanup = true;
        }
        CleanupWake.notify_all();
        // Joined before Handler is reset, since a pass may still be inside Handler->Cleanup().
        if (CleanupThread.joinable()) CleanupThread.join();
        if (Mail) Mail->Close();
        AdminHttp.reset();
        BoundAdminPort = -1;
        Http.reset();
        Handler.reset();
        Mail.reset();
        Db.reset();
    }

    // A second call does nothing. Running is cleared first, so IsRunning() is already false while
    // the last requests finish. Opt is kept, so Start() can follow again.
    void Stop() {
        std::lock_guard guard(StateMutex);
        if (!Running) return;
        Running = false;
        Teardown();
        Log("orvana-backend stopped");
    }
};

BackendServer::BackendServer(Options options) : _impl(std::make_unique<Impl>()) {
    _impl->Opt = std::move(options);
}

// Without this, destroying a cleanup thread that is still joinable would terminate the process.
BackendServer::~BackendServer() {
    Stop();
}

BackendServer::StartResult BackendServer::Start() {
    return _impl->Start();
}

void BackendServer::Stop() {
    _impl->Stop();
}

// StateMutex keeps Stop() from destroying Http during the reload.
std::string BackendServer::ReloadCertificates() {
    std::lock_guard guard(_impl->StateMutex);
    if (!_impl->Running || !_impl->Http) return "the server is not running";
    return _impl->Http->ReloadCertificates();
}

bool BackendServer::IsRunning() const {
    return _impl->Running;
}

int BackendServer::Port() const {
    return _impl->BoundPort;
}

int BackendServer::AdminPort() const {
    return _impl->BoundAdminPort;
}

std::string BackendServer::BaseUrl() const {
    return _impl->BaseUrl();
}

std::string_view BackendServer::Version() {
    return ORVANA_VERSION;
}

} // namespace Orvana::Server
