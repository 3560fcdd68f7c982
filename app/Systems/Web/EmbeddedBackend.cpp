#include "Systems/Web/EmbeddedBackend.h"

#include "Utils/AppFolders.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Server/BackendServer.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

namespace Orvana::Systems::Web::EmbeddedBackend {

namespace {
struct State {
    std::mutex mutex;
    std::unique_ptr<Orvana::Server::BackendServer> server;
    std::string titleId;
    std::string url;
    std::shared_ptr<std::ofstream> log;
};
// Destroyed at exit, which stops the server gracefully.
State& S() {
    static State s;
    return s;
}
} // namespace

std::string EnsureStarted(const std::string& titleId, std::string& error) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    error.clear();
    if (s.server && s.server->IsRunning()) {
        if (titleId != s.titleId)
            Orvana::Log::Warning("The embedded backend already serves the title " + s.titleId + ", not " +
                                 titleId);
        return s.url;
    }
    const std::filesystem::path folder = Utils::AppFolders::PersistentDataPath() / "Backend";
    std::error_code ec;
    std::filesystem::create_directories(folder / "outbox", ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return {};
    }
    Orvana::Server::BackendServer::Options o;
    o.ListenHost = "127.0.0.1";
    o.Port = 0;
    o.Database = (folder / "backend.sqlite").string();
    o.TitleId = titleId;
    o.OutboxDir = (folder / "outbox").string();
    // One user in-process: a thread for the connections, two for requests, one for password hashes.
    o.IoThreads = 1;
    o.Threads = 2;
    o.HashThreads = 1;
    const auto remoteConfig = Utils::AppFolders::StreamingAssetsPath() / "RemoteConfig.json";
    if (std::filesystem::exists(remoteConfig, ec)) o.RemoteConfigFile = remoteConfig.string();
    // The server's own lines never carry secrets; they go to a file so the application's log
    // stays readable.
    s.log = std::make_shared<std::ofstream>(folder / "backend.log", std::ios::app);
    o.Log = [log = s.log, mutex = std::make_shared<std::mutex>()](std::string_view line) {
        std::lock_guard l(*mutex);
        if (*log) *log << line << '\n' << std::flush;
    };
    auto server = std::make_unique<Orvana::Server::BackendServer>(o);
    auto started = server->Start();
    if (!started) {
        error = started.Error;
        return {};
    }
    s.server = std::move(server);
    s.titleId = titleId;
    s.url = s.server->BaseUrl();
    Orvana::Log::Info("Embedded backend listening on " + s.url);
    return s.url;
}

bool IsRunning() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.server && s.server->IsRunning();
}

void Stop() {
    std::unique_ptr<Orvana::Server::BackendServer> server;
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        server = std::move(s.server);
        s.url.clear();
    }
    if (server) server->Stop();
}

} // namespace Orvana::Systems::Web::EmbeddedBackend
