#pragma once
// A backend on an ephemeral loopback port and a small HTTP client for it. Every suite talks to
// the server over the wire, as the application does.

#include "Orvana/Server/BackendServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace OrvanaTest {

using json = nlohmann::json;

enum class Backend { Sqlite, Postgres };

// ORVANA_TEST_PG, or empty when PostgreSQL suites are to be skipped.
std::string PostgresUrl();

struct Answer {
    int Http = 0;
    json Body;
    const json& Data() const { return Body.at("data"); }
    std::string Error() const { return Body.value("error", std::string()); }
};

struct Player {
    std::string Email, Password, PlayFabId, EntityId, Ticket, EntityToken;
    json Key() const { return {{"Id", EntityId}, {"Type", "title_player_account"}}; }
};

inline json GroupKey(const std::string& id) {
    return {{"Id", id}, {"Type", "group"}};
}

class TestServer {
public:
    // Fresh storage: a new SQLite file, or a new schema in the PostgreSQL database.
    explicit TestServer(Backend backend = Backend::Sqlite,
                        void (*adjust)(Orvana::Server::BackendServer::Options&) = nullptr);
    ~TestServer();

    Answer Call(const std::string& path, const json& body, const httplib::Headers& headers = {});
    Answer AsEntity(const Player& p, const std::string& path, const json& body) {
        return Call(path, body, {{"X-EntityToken", p.EntityToken}});
    }
    Answer AsSession(const Player& p, const std::string& path, const json& body) {
        return Call(path, body, {{"X-Authorization", p.Ticket}});
    }
    httplib::Result Raw(const std::string& path, const std::string& body, const std::string& contentType,
                        const httplib::Headers& headers = {});

    Player Register(const std::string& email, const std::string& displayName,
                    const std::string& password = "secret12");
    Answer Login(const std::string& email, const std::string& password);
    std::string CreateGroup(const Player& admin, const std::string& name);
    // Applies as `student` and accepts as `admin`.
    void Join(const Player& admin, const Player& student, const std::string& groupId);

    // Another server on the same storage, as behind a load balancer.
    std::unique_ptr<Orvana::Server::BackendServer> StartSibling() const;

    httplib::Client& Http() { return *_client; }
    const std::filesystem::path& Dir() const { return _dir; }
    std::filesystem::path Outbox() const { return _dir / "outbox"; }
    Orvana::Server::BackendServer& Server() { return *_server; }
    const std::string& TitleId() const { return _titleId; }
    int Port() const { return _port; }

private:
    std::filesystem::path _dir;
    std::string _titleId = "TESTTITLE";
    std::string _pgSchema;
    Orvana::Server::BackendServer::Options _options;
    std::unique_ptr<Orvana::Server::BackendServer> _server;
    std::unique_ptr<httplib::Client> _client;
    int _port = 0;
};

// The last .eml written to `outbox`, waiting up to a few seconds for it; empty when none came.
std::string WaitForMail(const std::filesystem::path& outbox, std::size_t count = 1);
// The reset link in a mail's text.
std::string ResetLinkIn(const std::string& mail);

} // namespace OrvanaTest
