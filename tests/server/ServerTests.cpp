// The server as a process and a component: command line, HTTPS, SMTP delivery, what the log may
// hold, and refusing a database from a newer version.
#include "TestServer.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

using namespace OrvanaTest;

namespace {

struct Run {
    int Status;
    std::string Output;
};

Run Backend(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + " " ORVANA_BACKEND_BIN " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
        out.append(buffer, n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(CommandLine, HelpVersionAndRefusedSecrets) {
    auto help = Backend("--help");
    EXPECT_EQ(help.Status, 0);
    for (const char* option : {"--listen", "--db", "--title-id", "--remote-config", "--outbox", "--tls-cert",
                               "ORVANA_SMTP_PASSWORD"})
        EXPECT_NE(help.Output.find(option), std::string::npos) << option;
    auto version = Backend("--version");
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Output.rfind("orvana-backend ", 0), 0u) << version.Output;

    const struct {
        const char* Args;
        const char* Says;
    } refused[] = {
        {"--title-id T --smtp-password hunter2", "not accepted"},
        {"--title-id T --db postgresql://u:hunter2@localhost/db", "holds a password"},
        {"--title-id T --db 'postgresql://u@localhost/db?password=hunter2'", "holds a password"},
        {"--db x.sqlite", "--title-id is required"},
        {"--title-id T --no-such-option 1", "unknown option"},
        {"--title-id T --listen 127.0.0.1:99999", "out of range"},
    };
    for (const auto& r : refused) {
        auto run = Backend(r.Args);
        EXPECT_EQ(run.Status, 2) << r.Args << "\n" << run.Output;
        EXPECT_NE(run.Output.find(r.Says), std::string::npos) << r.Args << "\n" << run.Output;
        EXPECT_EQ(run.Output.find("hunter2"), std::string::npos) << "a secret was echoed";
    }
}

TEST(Log, HoldsNoSecrets) {
    static std::mutex mutex;
    static std::string log;
    TestServer s(Backend::Sqlite, [](auto& o) {
        o.Log = [](std::string_view line) {
            std::lock_guard lock(mutex);
            log.append(line).push_back('\n');
        };
    });
    Player p = s.Register("secretive@t.test", "Secretive", "pa55word-xyz");
    s.Login("secretive@t.test", "wrong-pa55word");
    s.Call("/Client/SendAccountRecoveryEmail", {{"TitleId", s.TitleId()}, {"Email", p.Email}});
    const std::string link = ResetLinkIn(WaitForMail(s.Outbox()));
    ASSERT_FALSE(link.empty());
    const std::string token = link.substr(link.find("token=") + 6);
    s.Http().Get(link.substr(link.find("/Account")).c_str());
    s.Http().Post("/Account/ResetPassword",
                  httplib::Params{{"token", token}, {"password", "n3w-pa55"}, {"confirm", "n3w-pa55"}});
    s.AsEntity(p, "/Group/ListMembership", json::object());
    s.Server().Stop();
    std::lock_guard lock(mutex);
    EXPECT_NE(log.find("POST /Client/LoginWithEmailAddress 400 InvalidEmailOrPassword"), std::string::npos)
        << log;
    EXPECT_NE(log.find("GET /Account/ResetPassword 200"), std::string::npos) << log;
    for (const std::string& secret : {p.Ticket, p.EntityToken, token, std::string("pa55word-xyz"),
                                      std::string("wrong-pa55word"), std::string("n3w-pa55")})
        EXPECT_EQ(log.find(secret), std::string::npos) << "the log holds " << secret;
}

// A throw-away self-signed certificate for 127.0.0.1.
void WriteCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    FILE* c = std::fopen(certPath.c_str(), "w");
    PEM_write_X509(c, cert);
    std::fclose(c);
    FILE* k = std::fopen(keyPath.c_str(), "w");
    PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
}

TEST(Https, ServesTheProtocolOverTls) {
    const auto dir = std::filesystem::temp_directory_path() / ("orvana-tls-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    Orvana::Server::BackendServer::Options o;
    o.Database = (dir / "db.sqlite").string();
    o.TlsCertFile = (dir / "cert.pem").string();
    o.TlsKeyFile = (dir / "key.pem").string();
    o.Log = [](std::string_view) {};
    WriteCertificate(o.TlsCertFile, o.TlsKeyFile);
    Orvana::Server::BackendServer server(o);
    auto started = server.Start();
    ASSERT_TRUE(started) << started.Error;
    EXPECT_EQ(server.BaseUrl().rfind("https://127.0.0.1:", 0), 0u);
    httplib::SSLClient tls("127.0.0.1", started.Port);
    tls.set_ca_cert_path(o.TlsCertFile.c_str());
    tls.enable_server_certificate_verification(true);
    auto r = tls.Post("/RemoteConfig/Fetch", R"({"TitleId":"ORVANA"})", "application/json");
    ASSERT_TRUE(r) << httplib::to_string(r.error());
    EXPECT_EQ(r->status, 200);
    httplib::Client plain("127.0.0.1", started.Port);
    auto p = plain.Post("/RemoteConfig/Fetch", R"({})", "application/json");
    EXPECT_TRUE(!p || p->status != 200) << "plain HTTP must not be served on the TLS port";
    server.Stop();

    // A renewed certificate: new connections get it, one already open keeps working.
    ASSERT_TRUE(server.Start());
    httplib::SSLClient before("127.0.0.1", server.Port());
    before.set_ca_cert_path(o.TlsCertFile.c_str());
    before.enable_server_certificate_verification(true);
    before.set_keep_alive(true);
    ASSERT_TRUE(before.Post("/RemoteConfig/Fetch", "{}", "application/json"));
    const std::string oldCa = (dir / "old-cert.pem").string();
    std::filesystem::rename(o.TlsCertFile, oldCa);
    WriteCertificate(o.TlsCertFile, o.TlsKeyFile);
    EXPECT_EQ(server.ReloadCertificates(), "");
    auto kept = before.Post("/RemoteConfig/Fetch", "{}", "application/json");
    ASSERT_TRUE(kept) << "the open connection was dropped";
    EXPECT_EQ(kept->status, 200);
    httplib::SSLClient renewed("127.0.0.1", server.Port());
    renewed.set_ca_cert_path(o.TlsCertFile.c_str());
    renewed.enable_server_certificate_verification(true);
    EXPECT_TRUE(renewed.Post("/RemoteConfig/Fetch", "{}", "application/json"))
        << "the new certificate is served";
    httplib::SSLClient stale("127.0.0.1", server.Port());
    stale.set_ca_cert_path(oldCa.c_str());
    stale.enable_server_certificate_verification(true);
    EXPECT_FALSE(stale.Post("/RemoteConfig/Fetch", "{}", "application/json"))
        << "the old certificate is gone";
    // A broken key file is refused and the working certificate stays.
    { std::ofstream(o.TlsKeyFile) << "not a key"; }
    EXPECT_NE(server.ReloadCertificates(), "");
    EXPECT_TRUE(renewed.Post("/RemoteConfig/Fetch", "{}", "application/json"));
    server.Stop();

    o.TlsKeyFile = (dir / "missing.pem").string();
    Orvana::Server::BackendServer broken(o);
    EXPECT_FALSE(broken.Start()) << "a key that cannot be loaded stops the start";
    std::filesystem::remove_all(dir);
}

// A minimal SMTP peer that records one session.
class FakeSmtp {
public:
    FakeSmtp() {
        _listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(_listen, 1);
        socklen_t len = sizeof a;
        getsockname(_listen, reinterpret_cast<sockaddr*>(&a), &len);
        Port = ntohs(a.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~FakeSmtp() {
        shutdown(_listen, SHUT_RDWR);
        close(_listen);
        _thread.join();
    }
    int Port = 0;
    std::string Transcript;

private:
    void Serve() {
        const int c = accept(_listen, nullptr, nullptr);
        if (c < 0) return;
        auto say = [&](const std::string& s) { (void)!write(c, s.data(), s.size()); };
        say("220 fake ESMTP\r\n");
        std::string buffer;
        bool inData = false, inAuth = false;
        char chunk[4096];
        ssize_t n;
        while ((n = read(c, chunk, sizeof chunk)) > 0) {
            buffer.append(chunk, static_cast<std::size_t>(n));
            std::size_t eol;
            while ((eol = buffer.find("\r\n")) != std::string::npos) {
                const std::string line = buffer.substr(0, eol);
                buffer.erase(0, eol + 2);
                Transcript += line + "\n";
                if (inAuth) {
                    inAuth = false;
                    say("235 ok\r\n");
                } else if (inData) {
                    if (line == ".") {
                        inData = false;
                        say("250 queued\r\n");
                    }
                } else if (line.rfind("EHLO", 0) == 0) {
                    say("250-fake\r\n250 AUTH PLAIN LOGIN\r\n");
                } else if (line.rfind("AUTH", 0) == 0) {
                    inAuth = line == "AUTH PLAIN"; // the credentials follow on their own line
                    say(inAuth ? "334 \r\n" : "235 ok\r\n");
                } else if (line == "DATA") {
                    inData = true;
                    say("354 go on\r\n");
                } else if (line == "QUIT") {
                    say("221 bye\r\n");
                    close(c);
                    return;
                } else {
                    say("250 ok\r\n");
                }
            }
        }
        close(c);
    }
    int _listen;
    std::thread _thread;
};

TEST(Mail, RecoveryGoesThroughSmtpWithoutLoggingCredentials) {
    static FakeSmtp* smtp;
    FakeSmtp fake;
    smtp = &fake;
    static std::mutex mutex;
    static std::string log;
    {
        TestServer s(Backend::Sqlite, [](auto& o) {
            o.Mail.Host = "127.0.0.1";
            o.Mail.Port = smtp->Port;
            o.Mail.Security = "none";
            o.Mail.User = "mailer";
            o.Mail.Password = "smtp-s3cret";
            o.Mail.From = "Orvana <no-reply@school.test>";
            o.Log = [](std::string_view line) {
                std::lock_guard lock(mutex);
                log.append(line).push_back('\n');
            };
        });
        s.Register("mailme@t.test", "Mail Me");
        ASSERT_EQ(
            s.Call("/Client/SendAccountRecoveryEmail", {{"TitleId", s.TitleId()}, {"Email", "mailme@t.test"}})
                .Http,
            200);
        s.Server().Stop(); // sends what is queued before returning
    }
    EXPECT_NE(fake.Transcript.find("MAIL FROM:<no-reply@school.test>"), std::string::npos)
        << fake.Transcript << log;
    EXPECT_NE(fake.Transcript.find("RCPT TO:<mailme@t.test>"), std::string::npos) << fake.Transcript;
    EXPECT_NE(fake.Transcript.find("/Account/ResetPassword?token="), std::string::npos) << fake.Transcript;
    EXPECT_NE(fake.Transcript.find("AUTH"), std::string::npos) << "credentials were offered";
    EXPECT_EQ(fake.Transcript.find("smtp-s3cret"), std::string::npos) << "sent encoded, never as plain text";
    std::lock_guard lock(mutex);
    EXPECT_NE(log.find("mail: sent by SMTP"), std::string::npos) << log;
    EXPECT_EQ(log.find("smtp-s3cret"), std::string::npos);
}

TEST(Schema, RefusesADatabaseFromANewerServer) {
    const auto dir = std::filesystem::temp_directory_path() / ("orvana-schema-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    Orvana::Server::BackendServer::Options o;
    o.Database = (dir / "db.sqlite").string();
    o.Log = [](std::string_view) {};
    {
        Orvana::Server::BackendServer first(o);
        ASSERT_TRUE(first.Start());
    }
    {
        Orvana::Server::BackendServer again(o);
        EXPECT_TRUE(again.Start()) << "an existing database opens without migrating twice";
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(o.Database.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO schema_version (version) VALUES (99)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Orvana::Server::BackendServer newer(o);
    auto r = newer.Start();
    EXPECT_FALSE(r);
    EXPECT_NE(r.Error.find("newer"), std::string::npos) << r.Error;
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

TEST(Stop, FinishesRequestsInFlight) {
    TestServer s;
    s.Register("slow@t.test", "Slow Signer");
    constexpr int CLIENTS = 6;
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int i = 0; i < CLIENTS; ++i) {
        clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", s.Port()));
        clients.back()->set_keep_alive(true);
        // A first call binds a worker to each connection, so the next one is surely in flight.
        ASSERT_TRUE(clients.back()->Post("/RemoteConfig/Fetch", "{}", "application/json"));
    }
    std::vector<int> status(CLIENTS, 0);
    std::vector<std::thread> threads;
    const std::string login =
        json{{"TitleId", s.TitleId()}, {"Email", "slow@t.test"}, {"Password", "secret12"}}.dump();
    for (int i = 0; i < CLIENTS; ++i)
        threads.emplace_back([&, i] {
            auto r = clients[static_cast<std::size_t>(i)]->Post("/Client/LoginWithEmailAddress", login,
                                                                "application/json");
            status[static_cast<std::size_t>(i)] = r ? r->status : -1;
        });
    // Stop once every sign-in has reached the server (each hashes for tens of ms, so most are
    // still being worked on). The /metrics call counts itself as in progress, and under load a
    // sign-in may already be answered.
    const auto arrived = [](const std::string& metrics) {
        long long n = -1; // the watcher's own call
        std::istringstream lines(metrics);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("orvana_requests_in_progress ", 0) == 0 ||
                line.rfind("orvana_requests_total{call=\"/Client/LoginWithEmailAddress\"", 0) == 0)
                n += std::stoll(line.substr(line.rfind(' ') + 1));
        return n;
    };
    httplib::Client watcher("127.0.0.1", s.Port());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    long long seen = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        auto m = watcher.Get("/metrics");
        if (m && (seen = arrived(m->body)) >= CLIENTS) break;
    }
    EXPECT_GE(seen, CLIENTS) << "the sign-ins did not reach the server";
    s.Server().Stop();
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < CLIENTS; ++i)
        EXPECT_EQ(status[static_cast<std::size_t>(i)], 200) << "client " << i;
    EXPECT_FALSE(s.Server().IsRunning());
    EXPECT_FALSE(httplib::Client("127.0.0.1", s.Port()).Post("/RemoteConfig/Fetch", "{}", "application/json"))
        << "nothing is accepted after Stop";
}

} // namespace

namespace {

TEST(Admin, HealthAndMetricsOnlyForLoopbackOrTheAdminAddress) {
    TestServer s;
    EXPECT_EQ(s.Call("/RemoteConfig/Fetch", json::object()).Http, 200);
    auto health = s.Http().Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(health->body, "ok\n");
    auto metrics = s.Http().Get("/metrics");
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->status, 200);
    EXPECT_NE(metrics->body.find("orvana_requests_total{call=\"/RemoteConfig/Fetch\",code=\"200\"} 1"),
              std::string::npos)
        << metrics->body;
    EXPECT_NE(metrics->body.find("orvana_request_duration_seconds_count"), std::string::npos);
    EXPECT_NE(metrics->body.find("orvana_hash_queue 0"), std::string::npos);
    // Through a proxy on this computer the request comes from outside: not served.
    auto proxied = s.Http().Get("/metrics", {{"X-Forwarded-For", "192.0.2.7"}});
    ASSERT_TRUE(proxied);
    EXPECT_EQ(proxied->status, 404);
    EXPECT_EQ(json::parse(proxied->body)["error"], "InvalidAPIEndpoint");

    TestServer separate(Backend::Sqlite, [](auto& o) { o.AdminPort = 0; });
    ASSERT_GT(separate.Server().AdminPort(), 0);
    auto main = separate.Http().Get("/healthz");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->status, 404) << "with an admin address the main one does not answer";
    httplib::Client admin("127.0.0.1", separate.Server().AdminPort());
    auto adminHealth = admin.Get("/healthz");
    ASSERT_TRUE(adminHealth);
    EXPECT_EQ(adminHealth->status, 200);
    auto adminCall = admin.Post("/RemoteConfig/Fetch", "{}", "application/json");
    ASSERT_TRUE(adminCall);
    EXPECT_EQ(adminCall->status, 404) << "the admin address serves no calls";
}

} // namespace
