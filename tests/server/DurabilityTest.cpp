// Kills the real orvana-backend process with SIGKILL while clients stream SetObjects, restarts it on
// the same database, and checks that every write answered with 200 is there.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <regex>
#include <thread>

extern char** environ;

namespace {

using json = nlohmann::json;

struct Process {
    pid_t Pid = -1;
    int Port = 0;
};

// Starts the server on a free port and reads the port from its first log line.
Process StartBackend(const std::filesystem::path& db) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string dbArg = db.string();
    const char* argv[] = {
        ORVANA_BACKEND_BIN,    "--listen", "127.0.0.1:0", "--db", dbArg.c_str(), "--title-id", "DUR",
        "--client-rate-limit", "0",        "--threads",   "16",   nullptr};
    Process p;
    if (posix_spawn(&p.Pid, ORVANA_BACKEND_BIN, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
        throw std::runtime_error("cannot start " ORVANA_BACKEND_BIN);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string output;
    char buffer[512];
    static const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+))");
    std::smatch m;
    while (!std::regex_search(output, m, listening)) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) throw std::runtime_error("backend exited: " + output);
        output.append(buffer, static_cast<std::size_t>(n));
    }
    p.Port = std::stoi(m[1]);
    // Keep draining the log so the server never blocks on a full pipe.
    std::thread([fd = fds[0]] {
        char sink[4096];
        while (read(fd, sink, sizeof sink) > 0) {
        }
        close(fd);
    }).detach();
    return p;
}

json Post(httplib::Client& c, const std::string& path, const json& body, const httplib::Headers& h = {}) {
    auto r = c.Post(path.c_str(), h, body.dump(), "application/json");
    if (!r) return nullptr;
    return json::parse(r->body, nullptr, false);
}

TEST(Durability, AnsweredWritesSurviveSigkill) {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("orvana-durability-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    const auto db = dir / "backend.sqlite";

    Process server = StartBackend(db);
    std::string token, entity;
    {
        httplib::Client c("127.0.0.1", server.Port);
        auto reg = Post(c, "/Client/RegisterPlayFabUser",
                        {{"TitleId", "DUR"},
                         {"Email", "d@t.test"},
                         {"Password", "secret12"},
                         {"RequireBothUsernameAndEmail", false}});
        ASSERT_EQ(reg["code"], 200) << reg;
        token = reg["data"]["EntityToken"]["EntityToken"];
        entity = reg["data"]["EntityToken"]["Entity"]["Id"];
    }
    // Three writers, one object each, counting up; each remembers its last answered value.
    constexpr int WRITERS = 3;
    std::atomic<long> acked[WRITERS];
    for (auto& a : acked)
        a = -1;
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < WRITERS; ++w) {
        writers.emplace_back([&, w] {
            httplib::Client c("127.0.0.1", server.Port);
            c.set_keep_alive(true);
            for (long n = 0; !stop; ++n) {
                json body = {
                    {"Entity", {{"Id", entity}, {"Type", "title_player_account"}}},
                    {"Objects", {{{"ObjectName", "o" + std::to_string(w)}, {"DataObject", {{"n", n}}}}}}};
                auto r =
                    c.Post("/Object/SetObjects", {{"X-EntityToken", token}}, body.dump(), "application/json");
                if (!r) return; // the server is gone
                if (r->status == 200) acked[w] = n;
            }
        });
    }
    // Let a few hundred writes through, then pull the plug mid-stream.
    for (int i = 0; i < 200 && acked[0] < 150; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(server.Pid, SIGKILL);
    int status = 0;
    waitpid(server.Pid, &status, 0);
    stop = true;
    for (auto& t : writers)
        t.join();
    ASSERT_GT(acked[0].load(), 0) << "no write was answered before the kill";

    Process again = StartBackend(db);
    httplib::Client c("127.0.0.1", again.Port);
    auto got = Post(c, "/Object/GetObjects", {{"Entity", {{"Id", entity}, {"Type", "title_player_account"}}}},
                    {{"X-EntityToken", token}});
    ASSERT_EQ(got["code"], 200) << got;
    for (int w = 0; w < WRITERS; ++w) {
        if (acked[w] < 0) continue;
        const long stored = got["data"]["Objects"]["o" + std::to_string(w)]["DataObject"]["n"];
        // The write in flight at the kill may or may not have landed; nothing answered is lost.
        EXPECT_GE(stored, acked[w].load()) << "writer " << w;
        EXPECT_LE(stored, acked[w].load() + 1) << "writer " << w;
    }
    kill(again.Pid, SIGTERM);
    waitpid(again.Pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "SIGTERM ends the server cleanly";
    std::filesystem::remove_all(dir);
}

} // namespace
