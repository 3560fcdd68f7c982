// The HTTP side: cpp-httplib in front of Api, the request log, the cleanup timer and the order of
// start-up and shut-down.
#include "Orvana/Server/BackendServer.h"

#include "Api.h"
#include "Crypto.h"
#include "Database.h"
#include "Mailer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#ifndef ORVANA_VERSION
#define ORVANA_VERSION "0.0.0"
#endif

namespace Orvana::Server {

namespace {

// What the request log needs from the handler; a worker thread serves one request at a time.
thread_local std::chrono::steady_clock::time_point tRequestStart;
thread_local std::string tOutcome;

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

struct BackendServer::Impl {
    Options Opt;
    std::unique_ptr<IDatabase> Db;
    std::unique_ptr<Mailer> Mail;
    std::unique_ptr<Api> Handler;
    std::unique_ptr<httplib::Server> Http;
    std::thread ListenThread, CleanupThread;
    std::atomic<bool> Running{false};
    std::atomic<int> BoundPort{0};
    std::mutex StateMutex; // Start and Stop
    std::mutex CleanupMutex;
    std::condition_variable CleanupWake;
    bool StopCleanup = false;
    std::mutex LogMutex;
    int ListenSocket = -1;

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

    void Serve(const httplib::Request& req, httplib::Response& res) {
        ApiRequest a;
        a.Method = req.method;
        a.Path = req.path;
        a.Body = req.body;
        a.RemoteAddr = req.remote_addr;
        for (const auto& [k, v] : req.params)
            a.Params.emplace(k, v); // first value of a name wins
        a.Header = [&req](const std::string& name) { return req.get_header_value(name.c_str()); };
        ApiResponse r = Handler->Handle(a);
        tOutcome = r.Outcome;
        res.status = r.Status;
        for (auto& [k, v] : r.Headers)
            res.set_header(k.c_str(), v);
        res.set_header("X-RequestId", Crypto::RandomHex(16));
        res.set_content(std::move(r.Body), r.ContentType.c_str());
    }

    void LogRequest(const httplib::Request& req, const httplib::Response& res) {
        using namespace std::chrono;
        const double ms = duration<double, std::milli>(steady_clock::now() - tRequestStart).count();
        char took[32];
        std::snprintf(took, sizeof took, "%.1fms", ms);
        // The path only: the query of the reset page carries its token. No header is logged.
        Log(UtcNow() + " " + req.remote_addr + " " + req.method + " " + req.path + " " +
            std::to_string(res.status) + " " + (tOutcome.empty() ? "-" : tOutcome) + " " + took);
    }

    void CleanupLoop() {
        std::unique_lock lock(CleanupMutex);
        while (!CleanupWake.wait_for(lock, std::chrono::seconds(60), [&] { return StopCleanup; })) {
            lock.unlock();
            try {
                Handler->Cleanup();
            } catch (const std::exception& e) {
                Log(std::string("cleanup failed: ") + e.what());
            }
            lock.lock();
        }
    }

    StartResult Start() {
        std::lock_guard guard(StateMutex);
        if (Running) return {BoundPort, ""};
        try {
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
            if (Opt.TitleId.empty()) return {0, "no title id given"};

            const int threads = std::max(1, Opt.Threads);
            Db = OpenDatabase({Opt.Database, Opt.DatabasePassword, std::min(threads, 256)});

            MailSettings m{Opt.Mail.Host,     Opt.Mail.Port, Opt.Mail.Security, Opt.Mail.User,
                           Opt.Mail.Password, Opt.Mail.From, Opt.OutboxDir};
            Mail = std::make_unique<Mailer>(m, [this](const std::string& line) { Log(line); });
            if (auto problem = Mail->Validate(); !problem.empty()) throw std::runtime_error(problem);

            if (!Opt.TlsCertFile.empty() || !Opt.TlsKeyFile.empty()) {
                if (Opt.TlsCertFile.empty() || Opt.TlsKeyFile.empty())
                    throw std::runtime_error("HTTPS needs both a certificate and a key file");
                auto ssl =
                    std::make_unique<httplib::SSLServer>(Opt.TlsCertFile.c_str(), Opt.TlsKeyFile.c_str());
                if (!ssl->is_valid()) throw std::runtime_error("the TLS certificate or key cannot be loaded");
                Http = std::move(ssl);
            } else {
                Http = std::make_unique<httplib::Server>();
            }
            Http->new_task_queue = [threads] {
                return new httplib::ThreadPool(static_cast<std::size_t>(threads));
            };
            Http->set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, Opt.KeepAliveMaxRequests)));
            Http->set_keep_alive_timeout(std::max(1, Opt.KeepAliveSeconds));
            Http->set_payload_max_length(Opt.Limit.MaxBodyBytes);
            Http->set_tcp_nodelay(true);
            Http->set_socket_options([this](socket_t sock) {
                int yes = 1;
                setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
                ListenSocket = sock;
            });
            Http->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
                tRequestStart = std::chrono::steady_clock::now();
                tOutcome.clear();
                return httplib::Server::HandlerResponse::Unhandled;
            });
            auto serve = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
            Http->Get(".*", serve);
            Http->Post(".*", serve);
            Http->Put(".*", serve);
            Http->Patch(".*", serve);
            Http->Delete(".*", serve);
            Http->set_error_handler(httplib::Server::HandlerWithResponse(
                [](const httplib::Request&, httplib::Response& res) -> httplib::Server::HandlerResponse {
                    if (!res.body.empty())
                        return httplib::Server::HandlerResponse::Unhandled; // our own answer
                    ApiResponse r = Api::TransportError(res.status);
                    tOutcome = r.Outcome;
                    res.set_content(r.Body, r.ContentType.c_str());
                    return httplib::Server::HandlerResponse::Handled;
                }));
            Http->set_exception_handler(
                [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
                    ApiResponse r = Api::TransportError(500);
                    tOutcome = r.Outcome;
                    res.status = 500;
                    res.set_content(r.Body, r.ContentType.c_str());
                });
            Http->set_logger(
                [this](const httplib::Request& req, const httplib::Response& res) { LogRequest(req, res); });

            int port = Opt.Port;
            if (port == 0) {
                port = Http->bind_to_any_port(Opt.ListenHost);
                if (port < 0) throw std::runtime_error("cannot listen on " + Opt.ListenHost);
            } else if (!Http->bind_to_port(Opt.ListenHost, port)) {
                throw std::runtime_error("cannot listen on " + Opt.ListenHost + ":" + std::to_string(port));
            }
            // The HTTP library listens with a tiny backlog; a classroom signing in at once needs more.
            if (ListenSocket >= 0) ::listen(ListenSocket, 1024);
            BoundPort = port;
            if (Opt.PublicUrl.empty())
                c.PublicUrl = BaseUrl();
            else
                c.PublicUrl = Opt.PublicUrl.back() == '/' ? Opt.PublicUrl.substr(0, Opt.PublicUrl.size() - 1)
                                                          : Opt.PublicUrl;
            Handler = std::make_unique<Api>(c, *Db, *Mail);

            ListenThread = std::thread([this] { Http->listen_after_bind(); });
            // stop() only takes effect once the accept loop runs; until then a quick Stop would
            // leave the loop running forever.
            while (!Http->is_running())
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            StopCleanup = false;
            CleanupThread = std::thread([this] { CleanupLoop(); });
            Running = true;
            Log("orvana-backend " + std::string(ORVANA_VERSION) + " listening on " + BaseUrl() + " (" +
                Db->Dialect() + ", title " + Opt.TitleId + ")");
            return {port, ""};
        } catch (const std::exception& e) {
            Teardown();
            return {0, e.what()};
        }
    }

    // Order matters: no new requests, requests in flight finish, queued mail goes out (it may still
    // need the database), then the database closes.
    void Teardown() {
        if (Http) Http->stop();
        if (ListenThread.joinable()) ListenThread.join();
        {
            std::lock_guard lock(CleanupMutex);
            StopCleanup = true;
        }
        CleanupWake.notify_all();
        if (CleanupThread.joinable()) CleanupThread.join();
        if (Mail) Mail->Close();
        Http.reset();
        Handler.reset();
        Mail.reset();
        Db.reset();
        ListenSocket = -1;
    }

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

BackendServer::~BackendServer() {
    Stop();
}

BackendServer::StartResult BackendServer::Start() {
    return _impl->Start();
}

void BackendServer::Stop() {
    _impl->Stop();
}

bool BackendServer::IsRunning() const {
    return _impl->Running;
}

int BackendServer::Port() const {
    return _impl->BoundPort;
}

std::string BackendServer::BaseUrl() const {
    return _impl->BaseUrl();
}

std::string_view BackendServer::Version() {
    return ORVANA_VERSION;
}

} // namespace Orvana::Server
