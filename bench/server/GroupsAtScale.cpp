// 10,000 groups of 30 members: latency of ListMembership and ListGroupMembers over the wire.
// Fills a fresh SQLite database directly (that part is set-up, not measured), then starts the
// backend on it and sends the two calls from several keep-alive clients at once.
//   orvana_server_groups_bench [--groups N] [--clients N] [--requests N]
#include "Crypto.h"
#include "Orvana/Server/BackendServer.h"

#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Fills a database with accounts, tokens, groups and memberships through raw SQLite, then times
// two backend calls against it over HTTP. A first server run creates the tables, the fill writes
// rows in one transaction, and a second server opens the same file. The fill also collects the
// plain tokens and group ids that the client threads later send. Each client records its own
// latencies, which are merged and reported as percentiles. SQLite failures during the fill throw,
// while failed requests are counted and printed.
void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// A prepared statement reused for many rows, so the SQL is compiled once per table and not once
// per insert.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    sqlite3* db;
    Stmt(sqlite3* d, const char* sql) : db(d) { Check(sqlite3_prepare_v2(d, sql, -1, &s, nullptr), d, sql); }
    ~Stmt() { sqlite3_finalize(s); }
    // Binds the values as text in placeholder order, runs the statement once and resets it for the
    // next row. Pass one value per placeholder: a reset keeps old bindings, so a missing value
    // would silently repeat the previous row's.
    void Run(const std::vector<std::string>& values) {
        // SQLite numbers parameters from 1, hence the + 1. SQLITE_TRANSIENT makes it copy each
        // string.
        for (std::size_t i = 0; i < values.size(); ++i)
            Check(sqlite3_bind_text(s, static_cast<int>(i) + 1, values[i].c_str(), -1, SQLITE_TRANSIENT), db,
                  "bind");
        Check(sqlite3_step(s), db, "step");
        Check(sqlite3_reset(s), db, "reset");
    }
};

// Who sends a request: the token goes in the header, and the group goes in the body for calls that
// name one.
struct Caller {
    std::string Token, Group;
};

// Sorts ms in place and prints percentiles by index, rounding down. With 20,000 values p99 is
// index 0.99 * 19,999 = 19,799. Needs at least one value, since it reads the last element.
void Report(const char* name, std::vector<double>& ms, double seconds) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
    std::printf("%-18s %8zu requests  %9.0f req/s  p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", name,
                ms.size(), static_cast<double>(ms.size()) / seconds, at(0.5), at(0.99), ms.back());
}

} // namespace

int main(int argc, char** argv) {
    int groups = 10000, perGroup = 30, clients = 16, requests = 20000;
    // Options are read as name and value pairs. An unknown name is skipped with its value, and a
    // last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--groups"))
            groups = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--clients"))
            clients = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--requests"))
            requests = std::atoi(argv[i + 1]);
    }
    Orvana::Server::Crypto::Init();
    // The process id in the name keeps runs at the same time apart.
    const auto dir =
        std::filesystem::temp_directory_path() / ("orvana-groups-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string dbPath = (dir / "backend.sqlite").string();

    Orvana::Server::BackendServer::Options o;
    o.Database = dbPath;
    o.Threads = clients + 4;
    o.Limit.UnauthenticatedRequestsPerMinute = 0;
    o.Log = [](std::string_view) {};
    { // creates the schema
        // The inner scope ends this server before the file is opened directly for the fill.
        Orvana::Server::BackendServer schema(o);
        if (auto r = schema.Start(); !r) {
            std::fprintf(stderr, "cannot start: %s\n", r.Error.c_str());
            return 1;
        }
    }

    // Each student is in three groups; each group has one teacher (admin) and 29 students.
    const int students = groups * (perGroup - 1) / 3, teachers = std::max(1, groups / 10);
    std::vector<Caller> memberCallers, adminCallers;
    auto filled = Clock::now();
    {
        sqlite3* db = nullptr;
        Check(sqlite3_open(dbPath.c_str(), &db), db, "open");
        Check(sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr), db, "begin");
        Stmt account(
            db, "INSERT INTO accounts (playfab_id, entity_id, email, email_key, display_name, display_key, "
                "password_hash, created_ms, profile_version) VALUES (?, ?, ?, ?, ?, ?, 'x', 0, 0)");
        Stmt token(db, "INSERT INTO tokens (token_hash, kind, playfab_id, expires_ms) VALUES (?, 'entity', "
                       "?, 9999999999999)");
        Stmt group(
            db,
            "INSERT INTO entity_groups (group_id, name, created_ms, profile_version) VALUES (?, ?, 0, 0)");
        Stmt member(
            db, "INSERT INTO group_members (group_id, entity_id, role_id, joined_ms) VALUES (?, ?, ?, 0)");
        // Inserts one account with an entity token and returns the entity id. The plain token goes
        // to tokenOut.
        auto player = [&](const std::string& kind, int i, std::vector<std::string>* tokenOut) {
            // A letter, 15 hex digits and the terminating zero. Student 26 gets B, thirteen zeros
            // and 1A; the entity id is the same with D in front. Teachers use A and C, so ids of
            // the two kinds cannot collide.
            char id[17];
            std::snprintf(id, sizeof id, "%c%015X", kind == "t" ? 'A' : 'B', i);
            std::string pf = id, ent = id;
            ent[0] = kind == "t" ? 'C' : 'D';
            const std::string email = kind + std::to_string(i) + "@bench.test";
            account.Run({pf, ent, email, email, kind + std::to_string(i), kind + std::to_string(i)});
            const std::string t = Orvana::Server::Crypto::NewToken();
            // The table holds the hash, so the plain token must be kept here for the requests.
            token.Run({Orvana::Server::Crypto::HashToken(t), pf});
            if (tokenOut) tokenOut->push_back(t);
            return ent;
        };
        std::vector<std::string> teacherIds, teacherTokens, studentIds, studentTokens;
        for (int i = 0; i < teachers; ++i)
            teacherIds.push_back(player("t", i, &teacherTokens));
        for (int i = 0; i < students; ++i)
            studentIds.push_back(player("s", i, &studentTokens));
        std::mt19937 rng(42);
        std::vector<int> order(static_cast<std::size_t>(students));
        for (int i = 0; i < students; ++i)
            order[static_cast<std::size_t>(i)] = i;
        // Starting at the end makes the first draw shuffle the list.
        std::size_t next = order.size();
        for (int g = 0; g < groups; ++g) {
            const std::string gid = Orvana::Server::Crypto::NewJoinCode();
            group.Run({gid, "Group " + std::to_string(g)});
            // Groups go to teachers in turn: by default 10,000 groups over 1,000 teachers give
            // each one ten.
            const int t = g % teachers;
            member.Run({gid, teacherIds[static_cast<std::size_t>(t)], "admins"});
            adminCallers.push_back({teacherTokens[static_cast<std::size_t>(t)], gid});
            for (int k = 0; k < perGroup - 1; ++k) {
                // Students are dealt from a shuffled list that is reshuffled when used up, which
                // keeps memberships even. By default 290,000 places over 96,666 students make
                // three full passes and two draws from a fourth.
                if (next == order.size()) {
                    std::shuffle(order.begin(), order.end(), rng);
                    next = 0;
                }
                const int s = order[next++];
                member.Run({gid, studentIds[static_cast<std::size_t>(s)], "members"});
            }
        }
        // One student in seven becomes a caller, 13,810 by default. The group stays empty because
        // this call sends an empty object.
        for (int i = 0; i < students; i += 7)
            memberCallers.push_back({studentTokens[static_cast<std::size_t>(i)], ""});
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
        sqlite3_close(db);
    }
    std::printf("filled %d groups x %d members (%d students, %d teachers) in %.1f s\n", groups, perGroup,
                students, teachers, std::chrono::duration<double>(Clock::now() - filled).count());

    Orvana::Server::BackendServer server(o);
    auto started = server.Start();
    if (!started) {
        std::fprintf(stderr, "cannot start: %s\n", started.Error.c_str());
        return 1;
    }
    // Runs one measurement: each client thread has its own connection and random sequence, and
    // sends its requests one after another.
    auto run = [&](const char* name, const char* path, const std::vector<Caller>& callers, bool withGroup) {
        // Sized before the threads start, with one list per client, so threads can append without
        // a lock. The failure count is shared and therefore atomic.
        std::vector<std::vector<double>> lat(static_cast<std::size_t>(clients));
        std::atomic<int> failures{0};
        const auto t0 = Clock::now();
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&, c] {
                httplib::Client cli("127.0.0.1", started.Port);
                cli.set_keep_alive(true);
                cli.set_tcp_nodelay(true);
                std::mt19937 rng(static_cast<unsigned>(c));
                // The division drops any remainder: 1000 requests over 16 clients send 62 each,
                // 992 in all.
                for (int i = 0; i < requests / clients; ++i) {
                    const Caller& who = callers[rng() % callers.size()];
                    const std::string body =
                        withGroup ? "{\"Group\":{\"Id\":\"" + who.Group + "\",\"Type\":\"group\"}}"
                                  : std::string("{}");
                    // The clock starts after the body is built, so the sample covers the call
                    // alone. Failed calls are sampled too.
                    const auto s = Clock::now();
                    auto r = cli.Post(path, {{"X-EntityToken", who.Token}}, body, "application/json");
                    lat[static_cast<std::size_t>(c)].push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - s).count());
                    if (!r || r->status != 200) ++failures;
                }
            });
        }
        for (auto& t : threads)
            t.join();
        // Taken after the joins, so the request rate covers the slowest client and thread
        // start-up.
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        std::vector<double> all;
        for (auto& l : lat)
            all.insert(all.end(), l.begin(), l.end());
        Report(name, all, seconds);
        if (failures) std::printf("  %d requests failed\n", failures.load());
    };
    run("ListMembership", "/Group/ListMembership", memberCallers, false);
    run("ListGroupMembers", "/Group/ListGroupMembers", adminCallers, true);
    // Stopped before its database folder is deleted.
    server.Stop();
    std::filesystem::remove_all(dir);
    return 0;
}
