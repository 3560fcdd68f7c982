#include "Administration.h"

#include "ApiShared.h"
#include "Crypto.h"
#include "Database.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

namespace Orvana::Server {

namespace {

using json = nlohmann::json;
using namespace ApiShared;

bool IsPostgres(const std::string& db) {
    return db.rfind("postgres://", 0) == 0 || db.rfind("postgresql://", 0) == 0;
}

// --name value pairs until the first word that is not an option; the rest is left in `words`.
std::map<std::string, std::string> Options(const std::vector<std::string>& args,
                                           std::vector<std::string>& words, std::string& error) {
    std::map<std::string, std::string> o;
    std::size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        std::string name = args[i].substr(2), value;
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error = "--" + name + " needs a value";
            return o;
        }
        o[name] = value;
    }
    words.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return o;
}

bool SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

struct Group {
    std::string Id, Name;
};

} // namespace

const char* Administration::Usage() {
    return R"(Usage:
  orvana-backend backup --db FILE --to BACKUP
      a consistent copy of the SQLite database, also while the server runs
  orvana-backend admin --db DB [--public-url URL] [--reset-token-lifetime S] COMMAND
      reset-password EMAIL                    prints a one-time link to set a new password
      unlock EMAIL                            forgets the failed sign-ins of EMAIL
      transfer-group GROUP_CODE EMAIL         EMAIL becomes the group's administrator; the
                                              previous administrators become members
      export-account EMAIL                    every stored datum of the account, as JSON
      delete-account EMAIL                    removes the account, its tokens, memberships,
                                              applications and objects, and the groups only it
                                              administers
)";
}

int Administration::Backup(const std::vector<std::string>& args, const Log& log) {
    std::vector<std::string> rest;
    std::string error;
    auto o = Options(args, rest, error);
    if (error.empty() && (!o.count("db") || !o.count("to") || !rest.empty()))
        error = "backup needs --db FILE and --to BACKUP";
    if (!error.empty()) {
        log(error);
        return 2;
    }
    if (IsPostgres(o["db"])) {
        log("a PostgreSQL database is backed up with its own tools, e.g. pg_dump --format=custom "
            "--file=orvana.dump DATABASE_URL (consistent while the servers run); restore with pg_restore");
        return 2;
    }
    const std::string target = o["to"], partial = target + ".partial";
    sqlite3* source = nullptr;
    sqlite3* copy = nullptr;
    auto closeBoth = [&] {
        sqlite3_close(copy);
        sqlite3_close(source);
    };
    if (sqlite3_open_v2(o["db"].c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        log("cannot open " + o["db"] + ": " + sqlite3_errmsg(source));
        closeBoth();
        return 1;
    }
    sqlite3_busy_timeout(source, 10000);
    std::filesystem::remove(partial);
    if (sqlite3_open(partial.c_str(), &copy) != SQLITE_OK) {
        log("cannot create " + partial);
        closeBoth();
        return 1;
    }
    // One step copies every page inside one read transaction: the copy is the database as of one
    // moment, and writers (WAL) go on meanwhile.
    sqlite3_backup* b = sqlite3_backup_init(copy, "main", source, "main");
    int rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
    if (b) sqlite3_backup_finish(b);
    if (rc == SQLITE_DONE) rc = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    const std::string reason = sqlite3_errmsg(copy);
    closeBoth();
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::filesystem::remove(partial);
        log("backup failed: " + reason);
        return 1;
    }
    std::error_code ec;
    if (!SyncFile(partial)) {
        log("backup failed: cannot sync " + partial);
        return 1;
    }
    std::filesystem::rename(partial, target, ec);
    if (ec) {
        log("backup failed: " + ec.message());
        return 1;
    }
    SyncFile(std::filesystem::absolute(target).parent_path().string());
    log("backed up " + o["db"] + " to " + target + " (" + std::to_string(std::filesystem::file_size(target)) +
        " bytes)");
    return 0;
}

int Administration::Admin(const std::vector<std::string>& args, const std::string& dbPassword,
                          std::ostream& out, const Log& log) {
    std::vector<std::string> words;
    std::string error;
    auto o = Options(args, words, error);
    if (error.empty() && (!o.count("db") || words.empty())) error = "admin needs --db DB and a command";
    if (!error.empty()) {
        log(error);
        return 2;
    }
    const std::string command = words[0];
    auto need = [&](std::size_t n) {
        if (words.size() == n + 1) return true;
        log(command + " needs " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
        return false;
    };
    std::unique_ptr<IDatabase> db;
    try {
        db = OpenDatabase({o["db"], dbPassword, 1});
    } catch (const std::exception& e) {
        log(std::string("cannot open the database: ") + e.what());
        return 1;
    }
    auto accountOf = [&](ITransaction& tx, const std::string& email) {
        auto a = FindAccount(tx, "email_key", LowerAscii(email));
        if (!a) throw std::runtime_error("no account has the address " + email);
        return *a;
    };
    try {
        if (command == "reset-password") {
            if (!need(1)) return 2;
            const std::string base = o.count("public-url") ? o["public-url"] : "http://127.0.0.1:8080";
            const std::int64_t lifetime =
                o.count("reset-token-lifetime") ? std::stoll(o["reset-token-lifetime"]) : 3600;
            std::string token = Crypto::NewToken(), who;
            db->Run(TxKind::Write, [&](ITransaction& tx) {
                const Account a = accountOf(tx, words[1]);
                who = a.PlayFabId;
                tx.Execute(
                    "INSERT INTO tokens (token_hash, kind, playfab_id, expires_ms) VALUES (?, 'reset', ?, ?)",
                    {Crypto::HashToken(token), a.PlayFabId, NowMs() + lifetime * 1000});
            });
            out << (base.back() == '/' ? base.substr(0, base.size() - 1) : base)
                << "/Account/ResetPassword?token=" << token << "\n";
            log("reset link made for account " + who + ", valid " + std::to_string(lifetime / 60) +
                " minutes");
        } else if (command == "unlock") {
            if (!need(1)) return 2;
            std::int64_t forgotten = 0;
            db->Run(TxKind::Write, [&](ITransaction& tx) {
                forgotten =
                    tx.Execute("DELETE FROM login_failures WHERE email_key = ?", {LowerAscii(words[1])});
            });
            log("unlocked " + words[1] + " (" + std::to_string(forgotten) + " failed sign-ins forgotten)");
        } else if (command == "transfer-group") {
            if (!need(2)) return 2;
            const std::string groupId = Crypto::NormalizeJoinCode(words[1]);
            std::string who;
            std::int64_t demoted = 0;
            db->Run(TxKind::Write, [&](ITransaction& tx) {
                if (!FindGroupById(tx, groupId))
                    throw std::runtime_error("no group has the code " + words[1]);
                const Account a = accountOf(tx, words[2]);
                who = a.PlayFabId;
                demoted = tx.Execute(
                    "UPDATE group_members SET role_id = 'members' WHERE group_id = ? AND role_id = 'admins' "
                    "AND entity_id <> ?",
                    {groupId, a.EntityId});
                tx.Execute(
                    "INSERT INTO group_members (group_id, entity_id, role_id, joined_ms) VALUES (?, ?, "
                    "'admins', ?) ON CONFLICT (group_id, entity_id) DO UPDATE SET role_id = 'admins'",
                    {groupId, a.EntityId, NowMs()});
                tx.Execute("DELETE FROM group_applications WHERE group_id = ? AND entity_id = ?",
                           {groupId, a.EntityId});
            });
            log("group " + groupId + " now administered by account " + who + " (" + std::to_string(demoted) +
                " previous administrators are members)");
        } else if (command == "export-account") {
            if (!need(1)) return 2;
            json e;
            db->Run(TxKind::Read, [&](ITransaction& tx) {
                const Account a = accountOf(tx, words[1]);
                auto opt = [](const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); };
                // The password hash and token hashes are secrets of the server, not data about the
                // person: they are left out.
                e["Account"] = {{"PlayFabId", a.PlayFabId},
                                {"EntityId", a.EntityId},
                                {"Email", a.Email},
                                {"Username", opt(a.Username)},
                                {"DisplayName", opt(a.DisplayName)},
                                {"Created", IsoTime(a.Created)},
                                {"LastLogin", a.LastLogin ? json(IsoTime(a.LastLogin)) : json(nullptr)},
                                {"ProfileVersion", a.ProfileVersion}};
                e["Tokens"] = json::array();
                for (const auto& r :
                     tx.Query("SELECT kind, expires_ms, used FROM tokens WHERE playfab_id = ? "
                              "ORDER BY expires_ms",
                              {a.PlayFabId}))
                    e["Tokens"].push_back(
                        {{"Kind", r.Text(0)}, {"Expires", IsoTime(r.Int(1))}, {"Used", r.Int(2) != 0}});
                e["Memberships"] = json::array();
                for (const auto& r :
                     tx.Query("SELECT m.group_id, g.name, m.role_id, m.joined_ms FROM group_members m "
                              "JOIN entity_groups g ON g.group_id = m.group_id WHERE m.entity_id = ? "
                              "ORDER BY m.joined_ms",
                              {a.EntityId}))
                    e["Memberships"].push_back({{"Group", r.Text(0)},
                                                {"GroupName", r.Text(1)},
                                                {"Role", r.Text(2)},
                                                {"Joined", IsoTime(r.Int(3))}});
                e["Applications"] = json::array();
                for (const auto& r :
                     tx.Query("SELECT group_id, created_ms, expires_ms FROM group_applications "
                              "WHERE entity_id = ? ORDER BY created_ms",
                              {a.EntityId}))
                    e["Applications"].push_back({{"Group", r.Text(0)},
                                                 {"Created", IsoTime(r.Int(1))},
                                                 {"Expires", IsoTime(r.Int(2))}});
                e["Objects"] = json::array();
                for (const auto& r :
                     tx.Query("SELECT object_name, data FROM entity_objects WHERE entity_type = "
                              "'title_player_account' AND entity_id = ? ORDER BY object_name",
                              {a.EntityId}))
                    e["Objects"].push_back(
                        {{"ObjectName", r.Text(0)}, {"DataObject", json::parse(r.Text(1), nullptr, false)}});
                e["FailedSignIns"] = json::array();
                for (const auto& r :
                     tx.Query("SELECT at_ms FROM login_failures WHERE email_key = ? ORDER BY at_ms",
                              {LowerAscii(a.Email)}))
                    e["FailedSignIns"].push_back(IsoTime(r.Int(0)));
            });
            out << e.dump(2) << "\n";
            log("exported account " + e["Account"]["PlayFabId"].get<std::string>());
        } else if (command == "delete-account") {
            if (!need(1)) return 2;
            std::string who;
            std::vector<std::string> deletedGroups;
            std::int64_t left = 0;
            db->Run(TxKind::Write, [&](ITransaction& tx) {
                deletedGroups.clear();
                const Account a = accountOf(tx, words[1]);
                who = a.PlayFabId;
                // A group someone else also administers goes on without this account.
                for (const auto& r :
                     tx.Query("SELECT m.group_id FROM group_members m WHERE m.entity_id = ? AND "
                              "m.role_id = 'admins' AND NOT EXISTS (SELECT 1 FROM group_members o "
                              "WHERE o.group_id = m.group_id AND o.role_id = 'admins' AND "
                              "o.entity_id <> m.entity_id)",
                              {a.EntityId}))
                    deletedGroups.push_back(r.Text(0));
                for (const auto& g : deletedGroups) {
                    tx.Execute("DELETE FROM entity_objects WHERE entity_type = 'group' AND entity_id = ?",
                               {g});
                    tx.Execute("DELETE FROM group_applications WHERE group_id = ?", {g});
                    tx.Execute("DELETE FROM group_members WHERE group_id = ?", {g});
                    tx.Execute("DELETE FROM entity_groups WHERE group_id = ?", {g});
                }
                left = tx.Execute("DELETE FROM group_members WHERE entity_id = ?", {a.EntityId});
                tx.Execute("DELETE FROM group_applications WHERE entity_id = ?", {a.EntityId});
                tx.Execute(
                    "DELETE FROM entity_objects WHERE entity_type = 'title_player_account' AND entity_id = ?",
                    {a.EntityId});
                tx.Execute("DELETE FROM tokens WHERE playfab_id = ?", {a.PlayFabId});
                tx.Execute("DELETE FROM login_failures WHERE email_key = ?", {LowerAscii(a.Email)});
                tx.Execute("DELETE FROM accounts WHERE playfab_id = ?", {a.PlayFabId});
            });
            std::string groups;
            for (const auto& g : deletedGroups)
                groups += (groups.empty() ? "" : ", ") + g;
            log("deleted account " + who + "; left " + std::to_string(left) + " other groups" +
                (deletedGroups.empty() ? std::string()
                                       : "; deleted the groups only it administered: " + groups));
        } else {
            log("unknown admin command " + command);
            return 2;
        }
    } catch (const ApiError& e) {
        log(e.Message);
        return 1;
    } catch (const std::exception& e) {
        log(e.what());
        return 1;
    }
    return 0;
}

} // namespace Orvana::Server
