#include "TestServer.h"

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

namespace OrvanaTest {

namespace {

std::string RandomName(const char* prefix) {
    std::random_device rd;
    std::ostringstream s;
    s << prefix << std::hex << rd() << rd();
    return s.str();
}

} // namespace

std::string PostgresUrl() {
    const char* url = std::getenv("ORVANA_TEST_PG");
    return url ? url : "";
}

TestServer::TestServer(Backend backend, void (*adjust)(Orvana::Server::BackendServer::Options&)) {
    _dir = std::filesystem::temp_directory_path() / RandomName("orvana-server-test-");
    std::filesystem::create_directories(_dir);
    Orvana::Server::BackendServer::Options o;
    o.TitleId = _titleId;
    o.OutboxDir = (_dir / "outbox").string();
    o.Limit.UnauthenticatedRequestsPerMinute = 0; // suites register many players from one address
    o.Log = [](std::string_view) {};
    if (backend == Backend::Postgres) {
        // One schema per server keeps suites apart inside one database.
        _pgSchema = RandomName("t");
        pqxx::connection admin(PostgresUrl());
        pqxx::work tx(admin);
        tx.exec("CREATE SCHEMA " + tx.quote_name(_pgSchema));
        tx.commit();
        const std::string base = PostgresUrl();
        o.Database =
            base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + _pgSchema;
        // The wire suites run once more with PostgreSQL writes committed in batches.
        if (const char* batch = std::getenv("ORVANA_TEST_PG_BATCH")) o.PgBatchWriters = std::atoi(batch);
    } else {
        o.Database = (_dir / "backend.sqlite").string();
    }
    if (adjust) adjust(o);
    _options = o;
    _server = std::make_unique<Orvana::Server::BackendServer>(o);
    auto started = _server->Start();
    if (!started) throw std::runtime_error("server did not start: " + started.Error);
    _port = started.Port;
    _client = std::make_unique<httplib::Client>("127.0.0.1", _port);
    _client->set_keep_alive(true);
    _client->set_tcp_nodelay(true);
    _client->set_read_timeout(30, 0);
}

TestServer::~TestServer() {
    _client.reset();
    _server->Stop();
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
    if (!_pgSchema.empty()) {
        try {
            pqxx::connection admin(PostgresUrl());
            pqxx::work tx(admin);
            tx.exec("DROP SCHEMA " + tx.quote_name(_pgSchema) + " CASCADE");
            tx.commit();
        } catch (...) {
        }
    }
}

std::unique_ptr<Orvana::Server::BackendServer> TestServer::StartSibling() const {
    auto sibling = std::make_unique<Orvana::Server::BackendServer>(_options);
    auto started = sibling->Start();
    if (!started) throw std::runtime_error("sibling did not start: " + started.Error);
    return sibling;
}

httplib::Result TestServer::Raw(const std::string& path, const std::string& body,
                                const std::string& contentType, const httplib::Headers& headers) {
    return _client->Post(path.c_str(), headers, body, contentType.c_str());
}

Answer TestServer::Call(const std::string& path, const json& body, const httplib::Headers& headers) {
    auto res = Raw(path, body.dump(), "application/json; charset=utf-8", headers);
    if (!res) throw std::runtime_error("no answer from " + path);
    Answer a;
    a.Http = res->status;
    a.Body = json::parse(res->body, nullptr, false);
    if (a.Body.is_discarded()) throw std::runtime_error("answer to " + path + " is not JSON: " + res->body);
    // The envelope's code always repeats the HTTP status.
    if (a.Body.value("code", -1) != a.Http)
        throw std::runtime_error("envelope code differs from HTTP status");
    return a;
}

Player TestServer::Register(const std::string& email, const std::string& displayName,
                            const std::string& password) {
    auto a = Call("/Client/RegisterPlayFabUser", {{"TitleId", _titleId},
                                                  {"Email", email},
                                                  {"Password", password},
                                                  {"DisplayName", displayName},
                                                  {"RequireBothUsernameAndEmail", false}});
    if (a.Http != 200) throw std::runtime_error("registration failed: " + a.Body.dump());
    Player p;
    p.Email = email;
    p.Password = password;
    p.PlayFabId = a.Data()["PlayFabId"];
    p.EntityId = a.Data()["EntityToken"]["Entity"]["Id"];
    p.Ticket = a.Data()["SessionTicket"];
    p.EntityToken = a.Data()["EntityToken"]["EntityToken"];
    return p;
}

Answer TestServer::Login(const std::string& email, const std::string& password) {
    return Call("/Client/LoginWithEmailAddress",
                {{"TitleId", _titleId},
                 {"Email", email},
                 {"Password", password},
                 {"InfoRequestParameters", {{"GetUserAccountInfo", true}, {"GetPlayerProfile", true}}}});
}

std::string TestServer::CreateGroup(const Player& admin, const std::string& name) {
    auto a = AsEntity(admin, "/Group/CreateGroup", {{"GroupName", name}});
    if (a.Http != 200) throw std::runtime_error("CreateGroup failed: " + a.Body.dump());
    return a.Data()["Group"]["Id"];
}

void TestServer::Join(const Player& admin, const Player& student, const std::string& groupId) {
    auto apply = AsEntity(student, "/Group/ApplyToGroup", {{"Group", GroupKey(groupId)}});
    auto accept = AsEntity(admin, "/Group/AcceptGroupApplication",
                           {{"Group", GroupKey(groupId)}, {"Entity", student.Key()}});
    if (apply.Http != 200 || accept.Http != 200)
        throw std::runtime_error("join failed: " + apply.Body.dump() + " " + accept.Body.dump());
}

std::string WaitForMail(const std::filesystem::path& outbox, std::size_t count) {
    for (int i = 0; i < 100; ++i) {
        std::vector<std::filesystem::path> mails;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(outbox, ec))
            if (e.path().extension() == ".eml") mails.push_back(e.path());
        if (mails.size() >= count) {
            std::sort(mails.begin(), mails.end(), [](auto& a, auto& b) {
                return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
            });
            std::ifstream in(mails.back());
            std::ostringstream s;
            s << in.rdbuf();
            return s.str();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

std::string ResetLinkIn(const std::string& mail) {
    std::smatch m;
    static const std::regex link(R"(http://[^\s]+/Account/ResetPassword\?token=[A-Za-z0-9_-]+)");
    return std::regex_search(mail, m, link) ? m.str() : std::string();
}

} // namespace OrvanaTest
