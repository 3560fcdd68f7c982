// The calls of the backend protocol: validation, sign-in, rights, storage.
//
// Every handler reads its fields with the typed readers below (a missing or mistyped field is a
// 400 InvalidParams naming the field), authenticates inside the same transaction as its work, and
// signals a refusal by throwing ApiError, which also rolls the transaction back, so a refused call
// changes nothing.
#include "Api.h"

#include "Crypto.h"
#include "Database.h"
#include "Mailer.h"
#include "ResetPage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <ctime>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>
#include <unordered_map>

namespace Orvana::Server {

namespace {

using json = nlohmann::json;

constexpr const char* TITLE_PLAYER = "title_player_account";
constexpr const char* MASTER_PLAYER = "master_player_account";
constexpr const char* GROUP = "group";
constexpr const char* ADMIN_ROLE = "admins";
constexpr const char* MEMBER_ROLE = "members";
constexpr std::size_t MAX_JSON_DEPTH = 64;

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string IsoTime(std::optional<std::int64_t> ms) {
    if (!ms) return "0001-01-01T00:00:00Z";
    std::time_t seconds = static_cast<std::time_t>(*ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

struct ApiError {
    int Http;
    std::string Name;
    int Code;
    std::string Message;
    json Details = nullptr;
    int RetryAfter = -1;
};

[[noreturn]] void Fail(int http, std::string name, int code, std::string message) {
    throw ApiError{http, std::move(name), code, std::move(message)};
}

[[noreturn]] void FailField(std::string name, int code, const std::string& field, std::string message) {
    ApiError e{400, std::move(name), code, "Invalid input parameters"};
    e.Details = json::object({{field, json::array({std::move(message)})}});
    throw e;
}

[[noreturn]] void InvalidField(const std::string& field, std::string message) {
    FailField("InvalidParams", 1000, field, std::move(message));
}

[[noreturn]] void NotAuthorized() {
    Fail(403, "NotAuthorized", 1089, "The caller is not allowed to do this");
}

const char* StatusText(int http) {
    switch (http) {
    case 200:
        return "OK";
    case 400:
        return "BadRequest";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "NotFound";
    case 405:
        return "MethodNotAllowed";
    case 413:
        return "PayloadTooLarge";
    case 415:
        return "UnsupportedMediaType";
    case 429:
        return "TooManyRequests";
    case 503:
        return "ServiceUnavailable";
    default:
        return http >= 500 ? "InternalServerError" : "BadRequest";
    }
}

ApiResponse JsonResponse(int status, const json& body, std::string outcome) {
    ApiResponse r;
    r.Status = status;
    r.Body = body.dump(-1, ' ', false, json::error_handler_t::replace);
    r.Outcome = std::move(outcome);
    return r;
}

ApiResponse ErrorResponse(const ApiError& e) {
    json body = {{"code", e.Http},
                 {"status", StatusText(e.Http)},
                 {"error", e.Name},
                 {"errorCode", e.Code},
                 {"errorMessage", e.Message}};
    if (!e.Details.is_null()) body["errorDetails"] = e.Details;
    if (e.RetryAfter >= 0) body["retryAfterSeconds"] = e.RetryAfter;
    ApiResponse r = JsonResponse(e.Http, body, e.Name);
    if (e.RetryAfter >= 0) r.Headers.emplace_back("Retry-After", std::to_string(e.RetryAfter));
    return r;
}

// nlohmann's writer and comparisons recurse; the parser does not. Bounding the nesting before
// parsing keeps hostile input from exhausting the stack later.
bool NestingWithin(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return true;
}

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool HasControlCharacters(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

std::string LowerAscii(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsEmailAddress(std::string_view s) {
    if (s.empty() || s.size() > 255) return false;
    const auto at = s.rfind('@');
    if (at == std::string_view::npos || at == 0 || at > 64 || at + 1 >= s.size()) return false;
    const auto local = s.substr(0, at), domain = s.substr(at + 1);
    static constexpr std::string_view atext = "!#$%&'*+/=?^_`{|}~.-";
    for (unsigned char c : local)
        if (!std::isalnum(c) && atext.find(static_cast<char>(c)) == std::string_view::npos) return false;
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos)
        return false;
    std::size_t labels = 0, start = 0;
    while (start <= domain.size()) {
        auto end = domain.find('.', start);
        if (end == std::string_view::npos) end = domain.size();
        const auto label = domain.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (unsigned char c : label)
            if (!std::isalnum(c) && c != '-') return false;
        ++labels;
        start = end + 1;
    }
    return labels >= 2;
}

bool IsObjectName(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '(' && c != ')' && c != '_' && c != '-' && c != '.') return false;
    return true;
}

// ---- typed field readers ----

const json* Field(const json& o, const char* name) {
    auto it = o.find(name);
    if (it == o.end() || it->is_null()) return nullptr;
    return &*it;
}

std::optional<std::string> OptString(const json& o, const char* name) {
    const json* f = Field(o, name);
    if (!f) return std::nullopt;
    if (!f->is_string()) InvalidField(name, std::string(name) + " must be a string.");
    return f->get<std::string>();
}

std::string ReqString(const json& o, const char* name) {
    auto s = OptString(o, name);
    if (!s) InvalidField(name, std::string("The ") + name + " field is required.");
    return *s;
}

std::optional<bool> OptBool(const json& o, const char* name) {
    const json* f = Field(o, name);
    if (!f) return std::nullopt;
    if (!f->is_boolean()) InvalidField(name, std::string(name) + " must be true or false.");
    return f->get<bool>();
}

std::optional<std::int64_t> OptInt32(const json& o, const char* name) {
    const json* f = Field(o, name);
    if (!f) return std::nullopt;
    if (!f->is_number_integer()) InvalidField(name, std::string(name) + " must be a whole number.");
    if (f->is_number_unsigned() && f->get<std::uint64_t>() > 2147483647u)
        InvalidField(name, std::string(name) + " is out of range.");
    const auto v =
        f->is_number_unsigned() ? static_cast<std::int64_t>(f->get<std::uint64_t>()) : f->get<std::int64_t>();
    if (v < -2147483648LL || v > 2147483647LL) InvalidField(name, std::string(name) + " is out of range.");
    return v;
}

const json* OptObject(const json& o, const char* name) {
    const json* f = Field(o, name);
    if (f && !f->is_object()) InvalidField(name, std::string(name) + " must be an object.");
    return f;
}

struct Key {
    std::string Id;
    std::string Type; // empty when the request left it out
};

std::optional<Key> OptKey(const json& o, const char* name) {
    const json* f = OptObject(o, name);
    if (!f) return std::nullopt;
    const json* id = Field(*f, "Id");
    if (!id || !id->is_string() || id->get_ref<const std::string&>().empty())
        InvalidField(name, std::string(name) + ".Id must be a non-empty string.");
    const json* type = Field(*f, "Type");
    if (type && !type->is_string()) InvalidField(name, std::string(name) + ".Type must be a string.");
    return Key{id->get<std::string>(), type ? type->get<std::string>() : std::string()};
}

Key ReqKey(const json& o, const char* name) {
    auto k = OptKey(o, name);
    if (!k) InvalidField(name, std::string("The ") + name + " field is required.");
    return *k;
}

// ---- shapes of answers ----

json GroupKey(const std::string& id) {
    return {{"Id", id}, {"Type", GROUP}};
}
json PlayerKey(const std::string& id) {
    return {{"Id", id}, {"Type", TITLE_PLAYER}};
}
json WithLineage(const std::string& entityId, const std::string& playFabId) {
    return {{"Key", PlayerKey(entityId)},
            {"Lineage", {{MASTER_PLAYER, {{"Id", playFabId}, {"Type", MASTER_PLAYER}}}}}};
}
const char* RoleName(const std::string& roleId) {
    return roleId == ADMIN_ROLE ? "Administrators" : "Members";
}
json RolesMap() {
    return {{ADMIN_ROLE, "Administrators"}, {MEMBER_ROLE, "Members"}};
}

// ---- stored records ----

struct Account {
    std::string PlayFabId, EntityId, Email;
    std::optional<std::string> DisplayName, Username;
    std::int64_t Created = 0;
    std::optional<std::int64_t> LastLogin;
    std::int64_t ProfileVersion = 0;
};

constexpr const char* ACCOUNT_COLUMNS = "a.playfab_id, a.entity_id, a.email, a.display_name, a.username, "
                                        "a.created_ms, a.last_login_ms, a.profile_version";

Account ReadAccount(const SqlRow& r, std::size_t at = 0) {
    Account a;
    a.PlayFabId = r.Text(at);
    a.EntityId = r.Text(at + 1);
    a.Email = r.Text(at + 2);
    a.DisplayName = r.OptText(at + 3);
    a.Username = r.OptText(at + 4);
    a.Created = r.Int(at + 5);
    if (!r.IsNull(at + 6)) a.LastLogin = r.Int(at + 6);
    a.ProfileVersion = r.Int(at + 7);
    return a;
}

std::optional<Account> FindAccount(ITransaction& tx, const std::string& where, const std::string& value) {
    auto row = tx.QueryOne(
        std::string("SELECT ") + ACCOUNT_COLUMNS + " FROM accounts a WHERE a." + where + " = ?", {value});
    if (!row) return std::nullopt;
    return ReadAccount(*row);
}

struct GroupRow {
    std::string Id, Name;
    std::int64_t Created = 0, Version = 0;
};

std::optional<GroupRow> FindGroupById(ITransaction& tx, const std::string& id) {
    auto row = tx.QueryOne(
        "SELECT group_id, name, created_ms, profile_version FROM entity_groups WHERE group_id = ?", {id});
    if (!row) return std::nullopt;
    return GroupRow{row->Text(0), row->Text(1), row->Int(2), row->Int(3)};
}

json GroupAnswer(const GroupRow& g) {
    return {{"Group", GroupKey(g.Id)},     {"GroupName", g.Name}, {"AdminRoleId", ADMIN_ROLE},
            {"MemberRoleId", MEMBER_ROLE}, {"Roles", RolesMap()}, {"Created", IsoTime(g.Created)},
            {"ProfileVersion", g.Version}};
}

std::optional<std::string> RoleOf(ITransaction& tx, const std::string& groupId, const std::string& entityId) {
    auto row = tx.QueryOne("SELECT role_id FROM group_members WHERE group_id = ? AND entity_id = ?",
                           {groupId, entityId});
    if (!row) return std::nullopt;
    return row->Text(0);
}

} // namespace

struct Api::Impl {
    ApiConfig Config;
    IDatabase& Db;
    Mailer& Mail;
    json RemoteConfig = json::object();
    Crypto::PasswordCost Cost;
    std::once_flag DummyOnce;
    std::string DummyHash;
    // Each argon2id run holds its memory cost; this bounds what a burst of sign-ins can take.
    std::counting_semaphore<1024> HashSlots;

    enum class Auth { None, Session, Entity };
    using Handler = json (Impl::*)(const ApiRequest&, const json&, const Account*);
    struct Route {
        Handler Run;
        Auth NeedsAuth;
    };
    std::unordered_map<std::string, Route> Routes;

    Impl(ApiConfig config, IDatabase& db, Mailer& mail)
        : Config(std::move(config)), Db(db), Mail(mail),
          Cost(Crypto::ClampCost(Config.HashMemoryBytes, Config.HashPasses)),
          // argon2id is bound by memory bandwidth: past a few at once (bench/server's password
          // benchmark) more add memory, not sign-ins per second.
          HashSlots(std::clamp<std::ptrdiff_t>(std::thread::hardware_concurrency(), 1, 8)) {
        if (!Config.RemoteConfigJson.empty()) RemoteConfig = json::parse(Config.RemoteConfigJson);
        Routes = {
            {"/Client/LoginWithEmailAddress", {&Impl::LoginWithEmailAddress, Auth::None}},
            {"/Client/RegisterPlayFabUser", {&Impl::RegisterPlayFabUser, Auth::None}},
            {"/Client/SendAccountRecoveryEmail", {&Impl::SendAccountRecoveryEmail, Auth::None}},
            {"/Client/GetPlayerCombinedInfo", {&Impl::GetPlayerCombinedInfo, Auth::Session}},
            {"/Client/UpdateUserTitleDisplayName", {&Impl::UpdateUserTitleDisplayName, Auth::Session}},
            {"/Client/GetPlayerProfile", {&Impl::GetPlayerProfile, Auth::Session}},
            {"/Group/CreateGroup", {&Impl::CreateGroup, Auth::Entity}},
            {"/Group/DeleteGroup", {&Impl::DeleteGroup, Auth::Entity}},
            {"/Group/UpdateGroup", {&Impl::UpdateGroup, Auth::Entity}},
            {"/Group/GetGroup", {&Impl::GetGroup, Auth::Entity}},
            {"/Group/ListMembership", {&Impl::ListMembership, Auth::Entity}},
            {"/Group/ListMembershipOpportunities", {&Impl::ListMembershipOpportunities, Auth::Entity}},
            {"/Group/ListGroupMembers", {&Impl::ListGroupMembers, Auth::Entity}},
            {"/Group/ListGroupApplications", {&Impl::ListGroupApplications, Auth::Entity}},
            {"/Group/ApplyToGroup", {&Impl::ApplyToGroup, Auth::Entity}},
            {"/Group/AcceptGroupApplication", {&Impl::AcceptGroupApplication, Auth::Entity}},
            {"/Group/RemoveGroupApplication", {&Impl::RemoveGroupApplication, Auth::Entity}},
            {"/Group/RemoveMembers", {&Impl::RemoveMembers, Auth::Entity}},
            {"/Object/GetObjects", {&Impl::GetObjects, Auth::Entity}},
            {"/Object/SetObjects", {&Impl::SetObjects, Auth::Entity}},
            {"/RemoteConfig/Fetch", {&Impl::RemoteConfigFetch, Auth::None}},
        };
    }

    // ---- plumbing ----

    template <typename F> void Read(F&& f) { Db.Run(TxKind::Read, f); }
    // Uniqueness is checked before writing, so a UniqueViolation means another writer got there
    // between the check and the write; running again lets the check give the proper answer.
    template <typename F> void Write(F&& f) {
        for (int attempt = 1;; ++attempt) {
            try {
                Db.Run(TxKind::Write, f);
                return;
            } catch (const UniqueViolation&) {
                if (attempt >= 3) throw;
            }
        }
    }

    std::string HashPassword(const std::string& password) {
        HashSlots.acquire();
        struct Release {
            std::counting_semaphore<1024>& s;
            ~Release() { s.release(); }
        } release{HashSlots};
        return Crypto::HashPassword(password, Cost);
    }
    bool VerifyPassword(const std::string& password, const std::string& encoded) {
        HashSlots.acquire();
        struct Release {
            std::counting_semaphore<1024>& s;
            ~Release() { s.release(); }
        } release{HashSlots};
        return Crypto::VerifyPassword(password, encoded);
    }
    const std::string& DummyPasswordHash() {
        std::call_once(DummyOnce, [&] { DummyHash = HashPassword(Crypto::NewToken()); });
        return DummyHash;
    }

    void CheckTitle(const json& body, bool required) {
        auto title = required ? std::optional(ReqString(body, "TitleId")) : OptString(body, "TitleId");
        if (title && LowerAscii(*title) != LowerAscii(Config.TitleId))
            Fail(400, "InvalidTitleId", 1004, "The title id does not match this server");
    }

    // Per client address, a fixed one-minute window over the unauthenticated calls.
    void Throttle(const ApiRequest& req) {
        const int limit = Config.UnauthenticatedRequestsPerMinute;
        if (limit <= 0) return;
        const std::int64_t now = NowMs(), window = now - now % 60000;
        std::int64_t hits = 0;
        Write([&](ITransaction& tx) {
            auto row = tx.QueryOne(
                "INSERT INTO request_counts (client, window_start_ms, hits) VALUES (?, ?, 1) "
                "ON CONFLICT (client, window_start_ms) DO UPDATE SET hits = request_counts.hits + 1 "
                "RETURNING hits",
                {req.RemoteAddr, window});
            hits = row ? row->Int(0) : 0;
        });
        if (hits > limit) {
            ApiError e{429, "APIClientRequestRateLimitExceeded", 1199,
                       "The client has exceeded the maximum API request rate and is being throttled"};
            e.RetryAfter = static_cast<int>((window + 60000 - now + 999) / 1000);
            throw e;
        }
    }

    Account SessionCaller(ITransaction& tx, const std::string& ticketHash) {
        if (ticketHash.empty()) Fail(401, "NotAuthenticated", 1074, "This call needs a session ticket");
        auto row = tx.QueryOne(std::string("SELECT t.expires_ms, ") + ACCOUNT_COLUMNS +
                                   " FROM tokens t JOIN accounts a ON a.playfab_id = t.playfab_id"
                                   " WHERE t.token_hash = ? AND t.kind = 'session'",
                               {ticketHash});
        if (!row || row->Int(0) <= NowMs())
            Fail(401, "NotAuthenticated", 1074, "The session ticket is not valid");
        return ReadAccount(*row, 1);
    }

    Account EntityCaller(ITransaction& tx, const std::string& tokenHash, bool present) {
        if (!present) Fail(401, "EntityTokenMissing", 1334, "This call needs an entity token");
        auto row = tx.QueryOne(std::string("SELECT t.expires_ms, ") + ACCOUNT_COLUMNS +
                                   " FROM tokens t JOIN accounts a ON a.playfab_id = t.playfab_id"
                                   " WHERE t.token_hash = ? AND t.kind = 'entity'",
                               {tokenHash});
        if (!row) Fail(401, "EntityTokenInvalid", 1335, "The entity token is not valid");
        if (row->Int(0) <= NowMs()) Fail(401, "EntityTokenExpired", 1336, "The entity token has expired");
        return ReadAccount(*row, 1);
    }

    // Header values are hashed before any transaction, so the secrets never reach the database.
    struct Credentials {
        std::string SessionHash, EntityHash;
        bool HasEntity = false;
    };
    static Credentials ReadCredentials(const ApiRequest& req) {
        Credentials c;
        std::string ticket = req.Header ? req.Header("X-Authorization") : "";
        if (ticket.empty() && req.Header) ticket = req.Header("X-Authentication");
        if (!ticket.empty()) c.SessionHash = Crypto::HashToken(ticket);
        const std::string entity = req.Header ? req.Header("X-EntityToken") : "";
        c.HasEntity = !entity.empty();
        if (c.HasEntity) c.EntityHash = Crypto::HashToken(entity);
        return c;
    }

    // Runs `work` with the authenticated caller in one transaction.
    template <typename F> void WithCaller(TxKind kind, const ApiRequest& req, Auth auth, F&& work) {
        const Credentials c = ReadCredentials(req);
        auto run = [&](ITransaction& tx) {
            const Account caller = auth == Auth::Session ? SessionCaller(tx, c.SessionHash)
                                                         : EntityCaller(tx, c.EntityHash, c.HasEntity);
            work(tx, caller);
        };
        if (kind == TxKind::Write)
            Write(run);
        else
            Read(run);
    }

    struct Tokens {
        std::string Session, Entity;
        std::int64_t Expires;
    };
    Tokens IssueTokens(ITransaction& tx, const std::string& playFabId) {
        Tokens t{Crypto::NewToken(), Crypto::NewToken(),
                 NowMs() +
                     std::chrono::duration_cast<std::chrono::milliseconds>(Config.TokenLifetime).count()};
        const std::string sql =
            "INSERT INTO tokens (token_hash, kind, playfab_id, expires_ms) VALUES (?, ?, ?, ?)";
        tx.Execute(sql, {Crypto::HashToken(t.Session), std::string("session"), playFabId, t.Expires});
        tx.Execute(sql, {Crypto::HashToken(t.Entity), std::string("entity"), playFabId, t.Expires});
        return t;
    }

    json EntityTokenAnswer(const Account& a, const Tokens& t) {
        return {{"Entity", PlayerKey(a.EntityId)},
                {"EntityToken", t.Entity},
                {"TokenExpiration", IsoTime(t.Expires)}};
    }
    static json SettingsForUser() {
        return {{"NeedsAttribution", false}, {"GatherDeviceInfo", true}, {"GatherFocusInfo", true}};
    }

    // ---- validation shared by several calls ----

    static void CheckPassword(const std::string& password, const char* field = "Password") {
        const auto n = CodePoints(password);
        if (n < 6 || n > 100)
            FailField("InvalidPassword", 1008, field, "Password must be between 6 and 100 characters.");
    }
    static void CheckEmail(const std::string& email) {
        if (email.size() > 255)
            FailField("InvalidEmailAddress", 1005, "Email", "Email must be less than 255 characters.");
        if (!IsEmailAddress(email))
            FailField("InvalidEmailAddress", 1005, "Email", "Email address is not valid.");
    }
    static void CheckDisplayName(const std::string& name) {
        const auto n = CodePoints(name);
        if (n < 3 || n > 25 || HasControlCharacters(name))
            InvalidField("DisplayName", "DisplayName must be between 3 and 25 characters.");
    }
    static void CheckGroupName(const std::string& name) {
        const auto n = CodePoints(name);
        if (n < 1 || n > 100 || HasControlCharacters(name) ||
            name.find_first_not_of(' ') == std::string::npos)
            InvalidField("GroupName", "GroupName must be between 1 and 100 characters.");
    }
    // The optional Entity of calls a player makes for themselves.
    static void RequireSelf(const json& body, const Account& caller) {
        auto entity = OptKey(body, "Entity");
        if (entity &&
            (entity->Id != caller.EntityId || (!entity->Type.empty() && entity->Type != TITLE_PLAYER)))
            NotAuthorized();
    }
    static std::string PlayerIdOf(const Key& k, const char* field) {
        if (!k.Type.empty() && k.Type != TITLE_PLAYER)
            InvalidField(field, std::string(field) + ".Type must be title_player_account.");
        return k.Id;
    }
    static GroupRow RequireGroup(ITransaction& tx, const Key& key) {
        if (!key.Type.empty() && key.Type != GROUP) InvalidField("Group", "Group.Type must be group.");
        auto g = FindGroupById(tx, Crypto::NormalizeJoinCode(key.Id));
        if (!g) Fail(400, "ProfileDoesNotExist", 1298, "No group has this id");
        return *g;
    }
    std::int64_t Ms(std::chrono::seconds s) const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(s).count();
    }

    // ---- Client calls ----

    json LoginWithEmailAddress(const ApiRequest& req, const json& body, const Account*) {
        Throttle(req);
        const std::string email = ReqString(body, "Email");
        const std::string password = ReqString(body, "Password");
        CheckTitle(body, true);
        const json* info = OptObject(body, "InfoRequestParameters");
        if (info) CombinedInfo(*info, Account{}, true); // mistyped flags fail before any token exists
        CheckEmail(email);
        CheckPassword(password);
        const std::string key = LowerAscii(email);
        const std::int64_t now = NowMs(), windowMs = Ms(Config.FailedLoginWindow);

        std::optional<Account> account;
        std::string hash;
        std::int64_t failures = 0, oldest = 0;
        Read([&](ITransaction& tx) {
            auto f = tx.QueryOne(
                "SELECT COUNT(*), MIN(at_ms) FROM login_failures WHERE email_key = ? AND at_ms > ?",
                {key, now - windowMs});
            failures = f ? f->Int(0) : 0;
            oldest = f && !f->IsNull(1) ? f->Int(1) : now;
            if (failures >= Config.FailedLoginsPerWindow) return;
            auto row = tx.QueryOne(std::string("SELECT a.password_hash, ") + ACCOUNT_COLUMNS +
                                       " FROM accounts a WHERE a.email_key = ?",
                                   {key});
            if (row) {
                hash = row->Text(0);
                account = ReadAccount(*row, 1);
            }
        });
        if (failures >= Config.FailedLoginsPerWindow) {
            ApiError e{429, "FailedLoginAttemptRateLimitExceeded", 1356,
                       "Too many failed sign-ins for this account; try again later"};
            e.RetryAfter =
                static_cast<int>(std::max<std::int64_t>(1, (oldest + windowMs - now + 999) / 1000));
            throw e;
        }
        // An unknown address costs the same hash as a wrong password, so timing tells nothing. The
        // stand-in hash is made on the first sign-in of any kind, not the first with an unknown address.
        const std::string& dummy = DummyPasswordHash();
        const bool ok = VerifyPassword(password, account ? hash : dummy) && account.has_value();
        if (!ok) {
            Write([&](ITransaction& tx) {
                tx.Execute("INSERT INTO login_failures (email_key, at_ms) VALUES (?, ?)", {key, NowMs()});
            });
            Fail(400, "InvalidEmailOrPassword", 1142, "Invalid email address or password");
        }
        Tokens tokens{};
        Account signedIn = *account;
        Write([&](ITransaction& tx) {
            tx.Execute("DELETE FROM login_failures WHERE email_key = ?", {key});
            tx.Execute("UPDATE accounts SET last_login_ms = ? WHERE playfab_id = ?",
                       {NowMs(), account->PlayFabId});
            tokens = IssueTokens(tx, account->PlayFabId);
        });
        json data = {{"SessionTicket", tokens.Session},
                     {"PlayFabId", signedIn.PlayFabId},
                     {"NewlyCreated", false},
                     {"LastLoginTime", IsoTime(signedIn.LastLogin)},
                     {"EntityToken", EntityTokenAnswer(signedIn, tokens)},
                     {"SettingsForUser", SettingsForUser()}};
        if (info) data["InfoResultPayload"] = CombinedInfo(*info, signedIn, true);
        return data;
    }

    json RegisterPlayFabUser(const ApiRequest& req, const json& body, const Account*) {
        Throttle(req);
        CheckTitle(body, true);
        auto email = OptString(body, "Email");
        auto password = OptString(body, "Password");
        auto username = OptString(body, "Username");
        auto displayName = OptString(body, "DisplayName");
        const bool requireBoth = OptBool(body, "RequireBothUsernameAndEmail").value_or(true);
        OptObject(body, "InfoRequestParameters");
        // Sign-in here is by e-mail only, so an account always needs one.
        if (!email) InvalidField("Email", "The Email field is required.");
        if (requireBoth && !username) InvalidField("Username", "The Username field is required.");
        if (!password) InvalidField("Password", "The Password field is required.");
        CheckEmail(*email);
        CheckPassword(*password);
        if (username) {
            if (username->size() < 3 || username->size() > 20 ||
                !std::all_of(username->begin(), username->end(),
                             [](unsigned char c) { return std::isalnum(c); }))
                FailField("InvalidUsername", 1007, "Username", "Username must be 3 to 20 letters or digits.");
        }
        if (displayName) CheckDisplayName(*displayName);
        const std::string emailKey = LowerAscii(*email);
        const std::optional<std::string> userKey =
            username ? std::optional(LowerAscii(*username)) : std::nullopt;
        const std::optional<std::string> displayKey =
            displayName ? std::optional(LowerAscii(*displayName)) : std::nullopt;

        auto checkFree = [&](ITransaction& tx) {
            if (tx.QueryOne("SELECT 1 FROM accounts WHERE email_key = ?", {emailKey}))
                FailField("EmailAddressNotAvailable", 1006, "Email", "Email address already exists.");
            if (userKey && tx.QueryOne("SELECT 1 FROM accounts WHERE username = ?", {*userKey}))
                FailField("UsernameNotAvailable", 1009, "Username", "Username not available.");
            if (displayKey && tx.QueryOne("SELECT 1 FROM accounts WHERE display_key = ?", {*displayKey}))
                FailField("NameNotAvailable", 1058, "DisplayName", "Display name not available.");
        };
        // Cheap refusals before the expensive hash.
        Read(checkFree);
        const std::string hash = HashPassword(*password);
        Account a;
        Tokens tokens{};
        Write([&](ITransaction& tx) {
            checkFree(tx);
            do {
                a.PlayFabId = Crypto::RandomHex(16);
            } while (tx.QueryOne("SELECT 1 FROM accounts WHERE playfab_id = ?", {a.PlayFabId}));
            do {
                a.EntityId = Crypto::RandomHex(16);
            } while (tx.QueryOne("SELECT 1 FROM accounts WHERE entity_id = ? OR playfab_id = ?",
                                 {a.EntityId, a.EntityId}));
            a.Email = *email;
            a.DisplayName = displayName;
            a.Username = userKey;
            a.Created = NowMs();
            a.LastLogin = a.Created;
            auto opt = [](const std::optional<std::string>& s) -> SqlValue {
                if (s) return *s;
                return nullptr;
            };
            tx.Execute(
                "INSERT INTO accounts (playfab_id, entity_id, email, email_key, username, display_name, "
                "display_key, password_hash, created_ms, last_login_ms, profile_version) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                {a.PlayFabId, a.EntityId, a.Email, emailKey, opt(userKey), opt(displayName), opt(displayKey),
                 hash, a.Created, a.Created});
            tokens = IssueTokens(tx, a.PlayFabId);
        });
        json data = {{"PlayFabId", a.PlayFabId},
                     {"SessionTicket", tokens.Session},
                     {"EntityToken", EntityTokenAnswer(a, tokens)},
                     {"SettingsForUser", SettingsForUser()}};
        if (a.Username) data["Username"] = *a.Username;
        return data;
    }

    json SendAccountRecoveryEmail(const ApiRequest& req, const json& body, const Account*) {
        Throttle(req);
        const std::string email = ReqString(body, "Email");
        CheckTitle(body, true);
        OptString(body, "EmailTemplateId");
        CheckEmail(email);
        // The look-up, the token and the mail happen on the mail thread: the answer is the same,
        // and takes as long, whether or not an account has this address.
        Mail.Post([this, key = LowerAscii(email)] { StartRecovery(key); });
        return json::object();
    }

    void StartRecovery(const std::string& emailKey) {
        std::optional<Account> account;
        std::string token;
        Write([&](ITransaction& tx) {
            account = FindAccount(tx, "email_key", emailKey);
            if (!account) return;
            token = Crypto::NewToken();
            tx.Execute(
                "INSERT INTO tokens (token_hash, kind, playfab_id, expires_ms) VALUES (?, 'reset', ?, ?)",
                {Crypto::HashToken(token), account->PlayFabId, NowMs() + Ms(Config.ResetTokenLifetime)});
        });
        if (!account) return;
        std::string link = Config.PublicUrl + "/Account/ResetPassword?token=" + token;
        const auto minutes = Config.ResetTokenLifetime.count() / 60;
        MailMessage m;
        m.To = account->Email;
        m.Subject = "Reset your password";
        m.Body =
            "Hello" + (account->DisplayName ? " " + *account->DisplayName : std::string()) +
            ",\n\nsomeone asked to reset the password of your account. To choose a new password, open this "
            "link within " +
            std::to_string(minutes) + " minutes:\n\n" + link +
            "\n\nThe link works once. If you did not ask for this, ignore this mail; your password stays as "
            "it "
            "is.\n";
        Mail.Send(std::move(m));
    }

    json AccountInfo(const Account& a, bool self) {
        json titleInfo = {{"DisplayName", a.DisplayName ? json(*a.DisplayName) : json(nullptr)},
                          {"TitlePlayerAccount", PlayerKey(a.EntityId)}};
        if (!a.DisplayName) titleInfo.erase("DisplayName");
        json info = {{"PlayFabId", a.PlayFabId}, {"TitleInfo", titleInfo}};
        if (!self) return info;
        info["Created"] = IsoTime(a.Created);
        if (a.Username) info["Username"] = *a.Username;
        info["PrivateInfo"] = {{"Email", a.Email}};
        info["TitleInfo"]["Created"] = IsoTime(a.Created);
        info["TitleInfo"]["FirstLogin"] = IsoTime(a.Created);
        info["TitleInfo"]["LastLogin"] = IsoTime(a.LastLogin);
        info["TitleInfo"]["isBanned"] = false;
        info["TitleInfo"]["Origination"] = "Organic";
        return info;
    }

    json Profile(const Account& a, bool self, const json* constraints) {
        json p = {{"PlayerId", a.PlayFabId}};
        if (a.DisplayName) p["DisplayName"] = *a.DisplayName;
        if (!self) return p; // never an e-mail or anything else about another player
        p["TitleId"] = Config.TitleId;
        auto show = [&](const char* flag) {
            if (!constraints) return false;
            auto v = OptBool(*constraints, flag);
            return v.value_or(false);
        };
        if (show("ShowCreated")) p["Created"] = IsoTime(a.Created);
        if (show("ShowLastLogin")) p["LastLogin"] = IsoTime(a.LastLogin);
        if (show("ShowContactEmailAddresses"))
            p["ContactEmailAddresses"] = json::array(
                {{{"EmailAddress", a.Email}, {"Name", "email"}, {"VerificationStatus", "Unverified"}}});
        return p;
    }

    json CombinedInfo(const json& params, const Account& a, bool self) {
        auto flag = [&](const char* name) { return OptBool(params, name).value_or(false); };
        const json* constraints = OptObject(params, "ProfileConstraints");
        json payload = {
            {"AccountInfo", AccountInfo(a, self)}, {"UserDataVersion", 0}, {"UserReadOnlyDataVersion", 0}};
        if (flag("GetPlayerProfile")) payload["PlayerProfile"] = Profile(a, self, constraints);
        if (flag("GetUserInventory")) payload["UserInventory"] = json::array();
        if (flag("GetUserVirtualCurrency")) {
            payload["UserVirtualCurrency"] = json::object();
            payload["UserVirtualCurrencyRechargeTimes"] = json::object();
        }
        if (flag("GetUserData")) payload["UserData"] = json::object();
        if (flag("GetUserReadOnlyData")) payload["UserReadOnlyData"] = json::object();
        if (flag("GetCharacterList")) payload["CharacterList"] = json::array();
        if (flag("GetCharacterInventories")) payload["CharacterInventories"] = json::array();
        if (flag("GetTitleData")) payload["TitleData"] = json::object();
        if (flag("GetPlayerStatistics")) payload["PlayerStatistics"] = json::array();
        return payload;
    }

    std::optional<Account> FindPlayer(ITransaction& tx, const std::string& id) {
        auto a = FindAccount(tx, "playfab_id", id);
        // Member records made on a client before a relisting name the title player account in
        // place of the master id; both resolve to the same player.
        if (!a) a = FindAccount(tx, "entity_id", id);
        return a;
    }

    json GetPlayerCombinedInfo(const ApiRequest& req, const json& body, const Account*) {
        const json* params = OptObject(body, "InfoRequestParameters");
        if (!params) InvalidField("InfoRequestParameters", "The InfoRequestParameters field is required.");
        auto id = OptString(body, "PlayFabId");
        json data;
        WithCaller(TxKind::Read, req, Auth::Session, [&](ITransaction& tx, const Account& caller) {
            Account target = caller;
            if (id && *id != caller.PlayFabId) {
                auto other = FindPlayer(tx, *id);
                if (!other) Fail(400, "AccountNotFound", 1001, "No player has this id");
                target = *other;
            }
            const bool self = target.PlayFabId == caller.PlayFabId;
            data = {{"PlayFabId", target.PlayFabId},
                    {"InfoResultPayload", CombinedInfo(*params, target, self)}};
        });
        return data;
    }

    json UpdateUserTitleDisplayName(const ApiRequest& req, const json& body, const Account*) {
        const std::string name = ReqString(body, "DisplayName");
        CheckDisplayName(name);
        WithCaller(TxKind::Write, req, Auth::Session, [&](ITransaction& tx, const Account& caller) {
            auto holder =
                tx.QueryOne("SELECT playfab_id FROM accounts WHERE display_key = ?", {LowerAscii(name)});
            if (holder && holder->Text(0) != caller.PlayFabId)
                FailField("NameNotAvailable", 1058, "DisplayName", "Display name not available.");
            tx.Execute("UPDATE accounts SET display_name = ?, display_key = ? WHERE playfab_id = ?",
                       {name, LowerAscii(name), caller.PlayFabId});
        });
        return {{"DisplayName", name}};
    }

    json GetPlayerProfile(const ApiRequest& req, const json& body, const Account*) {
        auto id = OptString(body, "PlayFabId");
        const json* constraints = OptObject(body, "ProfileConstraints");
        json data;
        WithCaller(TxKind::Read, req, Auth::Session, [&](ITransaction& tx, const Account& caller) {
            Account target = caller;
            if (id && *id != caller.PlayFabId) {
                auto other = FindPlayer(tx, *id);
                if (!other) Fail(400, "AccountNotFound", 1001, "No player has this id");
                target = *other;
            }
            data = {{"PlayerProfile", Profile(target, target.PlayFabId == caller.PlayFabId, constraints)}};
        });
        return data;
    }

    // ---- Group calls ----

    json CreateGroup(const ApiRequest& req, const json& body, const Account*) {
        const std::string name = ReqString(body, "GroupName");
        CheckGroupName(name);
        json data;
        WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Account& caller) {
            RequireSelf(body, caller);
            if (tx.QueryOne("SELECT 1 FROM entity_groups WHERE name = ?", {name}))
                Fail(400, "GroupNameNotAvailable", 1368, "A group with this name already exists");
            GroupRow g{Crypto::NewJoinCode(), name, NowMs(), 0};
            while (FindGroupById(tx, g.Id))
                g.Id = Crypto::NewJoinCode();
            tx.Execute(
                "INSERT INTO entity_groups (group_id, name, created_ms, profile_version) VALUES (?, ?, ?, 0)",
                {g.Id, g.Name, g.Created});
            tx.Execute(
                "INSERT INTO group_members (group_id, entity_id, role_id, joined_ms) VALUES (?, ?, ?, ?)",
                {g.Id, caller.EntityId, std::string(ADMIN_ROLE), g.Created});
            data = GroupAnswer(g);
        });
        return data;
    }

    static void RequireAdmin(ITransaction& tx, const GroupRow& g, const Account& caller) {
        if (RoleOf(tx, g.Id, caller.EntityId) != std::optional<std::string>(ADMIN_ROLE)) NotAuthorized();
    }

    json DeleteGroup(const ApiRequest& req, const json& body, const Account*) {
        const Key key = ReqKey(body, "Group");
        WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Account& caller) {
            const GroupRow g = RequireGroup(tx, key);
            RequireAdmin(tx, g, caller);
            tx.Execute("DELETE FROM entity_objects WHERE entity_type = 'group' AND entity_id = ?", {g.Id});
            tx.Execute("DELETE FROM group_applications WHERE group_id = ?", {g.Id});
            tx.Execute("DELETE FROM group_members WHERE group_id = ?", {g.Id});
            tx.Execute("DELETE FROM entity_groups WHERE group_id = ?", {g.Id});
        });
        return json::object();
    }

    json UpdateGroup(const ApiRequest& req, const json& body, const Account*) {
        const Key key = ReqKey(body, "Group");
        auto name = OptString(body, "GroupName");
        auto adminRole = OptString(body, "AdminRoleId");
        auto memberRole = OptString(body, "MemberRoleId");
        auto expected = OptInt32(body, "ExpectedProfileVersion");
        if (name) CheckGroupName(*name);
        json data;
        WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Account& caller) {
            GroupRow g = RequireGroup(tx, key);
            RequireAdmin(tx, g, caller);
            // The two roles are fixed; naming them again is no change, naming another is an error.
            if ((adminRole && *adminRole != ADMIN_ROLE) || (memberRole && *memberRole != MEMBER_ROLE))
                Fail(400, "RoleDoesNotExist", 1358, "The group has no such role");
            if (expected && *expected != g.Version)
                Fail(400, "EntityProfileVersionMismatch", 1352,
                     "The group changed since the expected version");
            std::string result = "None";
            if (name && *name != g.Name) {
                if (tx.QueryOne("SELECT 1 FROM entity_groups WHERE name = ?", {*name}))
                    Fail(400, "GroupNameNotAvailable", 1368, "A group with this name already exists");
                ++g.Version;
                tx.Execute("UPDATE entity_groups SET name = ?, profile_version = ? WHERE group_id = ?",
                           {*name, g.Version, g.Id});
                result = "Updated";
            }
            data = {{"ProfileVersion", g.Version}, {"SetResult", result}};
        });
        return data;
    }

    json GetGroup(const ApiRequest& req, const json& body, const Account*) {
        auto key = OptKey(body, "Group");
        auto name = OptString(body, "GroupName");
        if (!key && !name) InvalidField("Group", "Either Group or GroupName is required.");
        json data;
        WithCaller(TxKind::Read, req, Auth::Entity, [&](ITransaction& tx, const Account&) {
            if (key) {
                data = GroupAnswer(RequireGroup(tx, *key));
                return;
            }
            auto row = tx.QueryOne("SELECT group_id FROM entity_groups WHERE name = ?", {*name});
            if (!row) Fail(400, "ProfileDoesNotExist", 1298, "No group has this name");
            data = GroupAnswer(*FindGroupById(tx, row->Text(0)));
        });
        return data;
    }

    json ListMembership(const ApiRequest& req, const json& body, const Account*) {
        json groups = json::array();
        WithCaller(TxKind::Read, req, Auth::Entity, [&](ITransaction& tx, const Account& caller) {
            RequireSelf(body, caller);
            groups = json::array();
            auto rows =
                tx.Query("SELECT g.group_id, g.name, g.profile_version, m.role_id FROM group_members m "
                         "JOIN entity_groups g ON g.group_id = m.group_id WHERE m.entity_id = ? "
                         "ORDER BY m.joined_ms, g.group_id",
                         {caller.EntityId});
            for (const auto& r : rows) {
                groups.push_back(
                    {{"Group", GroupKey(r.Text(0))},
                     {"GroupName", r.Text(1)},
                     {"ProfileVersion", r.Int(2)},
                     {"Roles", json::array({{{"RoleId", r.Text(3)}, {"RoleName", RoleName(r.Text(3))}}})}});
            }
        });
        return {{"Groups", groups}};
    }

    json ListMembershipOpportunities(const ApiRequest& req, const json& body, const Account*) {
        json applications = json::array();
        WithCaller(TxKind::Read, req, Auth::Entity, [&](ITransaction& tx, const Account& caller) {
            RequireSelf(body, caller);
            applications = json::array();
            auto rows = tx.Query("SELECT group_id, expires_ms FROM group_applications WHERE entity_id = ? "
                                 "AND expires_ms > ? ORDER BY created_ms, group_id",
                                 {caller.EntityId, NowMs()});
            for (const auto& r : rows)
                applications.push_back({{"Entity", WithLineage(caller.EntityId, caller.PlayFabId)},
                                        {"Group", GroupKey(r.Text(0))},
                                        {"Expires", IsoTime(r.Int(1))}});
        });
        return {{"Applications", applications}, {"Invitations", json::array()}};
    }

    json ListGroupMembers(const ApiRequest& req, const json& body, const Account*) {
        const Key key = ReqKey(body, "Group");
        json roles;
        WithCaller(TxKind::Read, req, Auth::Entity, [&](ITransaction& tx, const Account& caller) {
            const GroupRow g = RequireGroup(tx, key);
            if (!RoleOf(tx, g.Id, caller.EntityId)) NotAuthorized();
            json admins = json::array(), members = json::array();
            auto rows = tx.Query("SELECT m.role_id, m.entity_id, a.playfab_id FROM group_members m "
                                 "JOIN accounts a ON a.entity_id = m.entity_id WHERE m.group_id = ? "
                                 "ORDER BY m.joined_ms, m.entity_id",
                                 {g.Id});
            for (const auto& r : rows)
                (r.Text(0) == ADMIN_ROLE ? admins : members).push_back(WithLineage(r.Text(1), r.Text(2)));
            roles =
                json::array({{{"RoleId", ADMIN_ROLE}, {"RoleName", "Administrators"}, {"Members", admins}},
                             {{"RoleId", MEMBER_ROLE}, {"RoleName", "Members"}, {"Members", members}}});
        });
        return {{"Members", roles}};
    }

    json ListGroupApplications(const ApiRequest& req, const json& body, const Account*) {
        const Key key = ReqKey(body, "Group");
        json applications = json::array();
        WithCaller(TxKind::Read, req, Auth::Entity, [&](ITransaction& tx, const Account& caller) {
            const GroupRow g = RequireGroup(tx, key);
            RequireAdmin(tx, g, caller);
            applications = json::array();
            auto rows = tx.Query("SELECT p.entity_id, a.playfab_id, p.expires_ms FROM group_applications p "
                                 "JOIN accounts a ON a.entity_id = p.entity_id WHERE p.group_id = ? "
                                 "AND p.expires_ms > ? ORDER BY p.created_ms, p.entity_id",
                                 {g.Id, NowMs()});
            for (const auto& r : rows)
                applications.push_back({{"Entity", WithLineage(r.Text(0), r.Text(1))},
                                        {"Group", GroupKey(g.Id)},
                                        {"Expires", IsoTime(r.Int(2))}});
        });
        return {{"Applications", applications}};
    }

    json ApplyToGroup(const ApiRequest& req, const json& body, const Account*) {
        const Key key = ReqKey(body, "Group");
        OptBool(body, "AutoAcceptOutstandingInvite"); // no invitations exist here
        json data;
        WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Account& caller) {
            RequireSelf(body, caller);
            const GroupRow g = RequireGroup(tx, key);
            if (RoleOf(tx, g.Id, caller.EntityId))
                Fail(400, "EntityIsAlreadyMember", 1359, "The player is already a member of the group");
            const std::int64_t now = NowMs();
            auto existing =
                tx.QueryOne("SELECT expires_ms FROM group_applications WHERE group_id = ? AND entity_id = ?",
                            {g.Id, caller.EntityId});
            std::int64_t expires;
            if (existing && existing->Int(0) > now) {
                expires = existing->Int(0); // the same application, not refreshed
            } else {
                expires = now + Ms(Config.ApplicationLifetime);
                tx.Execute("DELETE FROM group_applications WHERE group_id = ? AND entity_id = ?",
                           {g.Id, caller.EntityId});
                tx.Execute("INSERT INTO group_applications (group_id, entity_id, expires_ms, created_ms) "
                           "VALUES (?, ?, ?, ?)",
                           {g.Id, caller.EntityId, expires, now});
            }
            data = {{"Entity", WithLineage(caller.EntityId, caller.PlayFabId)},
                    {"Group", GroupKey(g.Id)},
                    {"Expires", IsoTime(expires)}};
        });
        return data;
    }

    json AcceptGroupApplication(const ApiRequest& req, const json& body, const Account*) {
        const Key key = ReqKey(body, "Group");
        const std::string applicant = PlayerIdOf(ReqKey(body, "Entity"), "Entity");
        WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Account& caller) {
            const GroupRow g = RequireGroup(tx, key);
            RequireAdmin(tx, g, caller);
            if (RoleOf(tx, g.Id, applicant))
                Fail(400, "EntityIsAlreadyMember", 1359, "The player is already a member of the group");
            const std::int64_t now = NowMs();
            if (tx.Execute(
                    "DELETE FROM group_applications WHERE group_id = ? AND entity_id = ? AND expires_ms > ?",
                    {g.Id, applicant, now}) == 0)
                Fail(400, "GroupApplicationNotFound", 1362, "The group has no application from this player");
            tx.Execute(
                "INSERT INTO group_members (group_id, entity_id, role_id, joined_ms) VALUES (?, ?, ?, ?)",
                {g.Id, applicant, std::string(MEMBER_ROLE), now});
        });
        return json::object();
    }

    json RemoveGroupApplication(const ApiRequest& req, const json& body, const Account*) {
        const Key key = ReqKey(body, "Group");
        const std::string applicant = PlayerIdOf(ReqKey(body, "Entity"), "Entity");
        WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Account& caller) {
            const GroupRow g = RequireGroup(tx, key);
            if (applicant != caller.EntityId) RequireAdmin(tx, g, caller);
            if (tx.Execute(
                    "DELETE FROM group_applications WHERE group_id = ? AND entity_id = ? AND expires_ms > ?",
                    {g.Id, applicant, NowMs()}) == 0)
                Fail(400, "GroupApplicationNotFound", 1362, "The group has no application from this player");
        });
        return json::object();
    }

    json RemoveMembers(const ApiRequest& req, const json& body, const Account*) {
        const Key key = ReqKey(body, "Group");
        const json* list = Field(body, "Members");
        if (!list) InvalidField("Members", "The Members field is required.");
        if (!list->is_array() || list->empty())
            InvalidField("Members", "Members must be a non-empty list of entity keys.");
        std::vector<std::string> ids;
        for (const auto& item : *list) {
            const json holder = {{"Members", item}};
            ids.push_back(PlayerIdOf(ReqKey(holder, "Members"), "Members"));
        }
        auto roleId = OptString(body, "RoleId");
        WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Account& caller) {
            const GroupRow g = RequireGroup(tx, key);
            if (roleId && *roleId != ADMIN_ROLE && *roleId != MEMBER_ROLE)
                Fail(400, "RoleDoesNotExist", 1358, "The group has no such role");
            const auto callerRole = RoleOf(tx, g.Id, caller.EntityId);
            if (!callerRole) NotAuthorized();
            if (*callerRole != ADMIN_ROLE && std::any_of(ids.begin(), ids.end(), [&](const std::string& id) {
                    return id != caller.EntityId;
                }))
                NotAuthorized();
            for (const auto& id : ids) {
                if (roleId)
                    tx.Execute(
                        "DELETE FROM group_members WHERE group_id = ? AND entity_id = ? AND role_id = ?",
                        {g.Id, id, *roleId});
                else
                    tx.Execute("DELETE FROM group_members WHERE group_id = ? AND entity_id = ?", {g.Id, id});
            }
            // A group without an admin could never be managed or deleted again.
            auto admins = tx.QueryOne(
                "SELECT COUNT(*) FROM group_members WHERE group_id = ? AND role_id = 'admins'", {g.Id});
            if (!admins || admins->Int(0) == 0) NotAuthorized();
        });
        return json::object();
    }

    // ---- Object calls ----

    struct ObjectOwner {
        std::string Type, Id;
    };

    // Resolves the Entity of an object call and checks the caller's right to it.
    ObjectOwner ObjectEntity(ITransaction& tx, const Key& key, const Account& caller, bool write,
                             std::int64_t& version) {
        if (key.Type == GROUP) {
            const GroupRow g = RequireGroup(tx, key);
            const auto role = RoleOf(tx, g.Id, caller.EntityId);
            if (!role || (write && *role != ADMIN_ROLE)) NotAuthorized();
            version = g.Version;
            return {GROUP, g.Id};
        }
        if (key.Type == TITLE_PLAYER) {
            if (key.Id != caller.EntityId) NotAuthorized();
            auto row =
                tx.QueryOne("SELECT profile_version FROM accounts WHERE entity_id = ?", {caller.EntityId});
            version = row ? row->Int(0) : 0;
            return {TITLE_PLAYER, caller.EntityId};
        }
        if (key.Type.empty()) InvalidField("Entity", "Entity.Type is required.");
        NotAuthorized();
    }

    json GetObjects(const ApiRequest& req, const json& body, const Account*) {
        const Key key = ReqKey(body, "Entity");
        const bool escape = OptBool(body, "EscapeObject").value_or(false);
        json data;
        WithCaller(TxKind::Read, req, Auth::Entity, [&](ITransaction& tx, const Account& caller) {
            std::int64_t version = 0;
            const ObjectOwner owner = ObjectEntity(tx, key, caller, false, version);
            json objects = json::object();
            auto rows = tx.Query(
                "SELECT object_name, data FROM entity_objects WHERE entity_type = ? AND entity_id = ? "
                "ORDER BY object_name",
                {owner.Type, owner.Id});
            for (const auto& r : rows) {
                json o = {{"ObjectName", r.Text(0)}};
                if (escape)
                    o["EscapedDataObject"] = r.Text(1);
                else
                    o["DataObject"] = json::parse(r.Text(1), nullptr, false);
                objects[r.Text(0)] = std::move(o);
            }
            data = {{"Entity", {{"Id", owner.Id}, {"Type", owner.Type}}},
                    {"ProfileVersion", version},
                    {"Objects", objects}};
        });
        return data;
    }

    json SetObjects(const ApiRequest& req, const json& body, const Account*) {
        const Key key = ReqKey(body, "Entity");
        auto expected = OptInt32(body, "ExpectedProfileVersion");
        const json* list = Field(body, "Objects");
        if (!list) InvalidField("Objects", "The Objects field is required.");
        if (!list->is_array()) InvalidField("Objects", "Objects must be a list.");
        struct Change {
            std::string Name;
            std::optional<std::string> Text; // none: delete
        };
        std::vector<Change> changes;
        for (const auto& item : *list) {
            if (!item.is_object()) InvalidField("Objects", "Each object must be an object.");
            const std::string name = ReqString(item, "ObjectName");
            if (!IsObjectName(name))
                InvalidField("ObjectName", "ObjectName must be 1 to 64 of the characters a-Z 0-9 ( ) _ - .");
            if (std::any_of(changes.begin(), changes.end(), [&](const Change& c) { return c.Name == name; }))
                InvalidField("ObjectName", "An object is named twice.");
            const bool remove = OptBool(item, "DeleteObject").value_or(false);
            const json* data = Field(item, "DataObject");
            auto escaped = OptString(item, "EscapedDataObject");
            if (data && escaped)
                InvalidField("DataObject", "Use only one of DataObject and EscapedDataObject.");
            Change c{name, std::nullopt};
            if (!remove) {
                if (escaped) {
                    if (escaped->size() > Config.MaxObjectBytes)
                        FailField("DataLengthExceeded", 1146, "EscapedDataObject",
                                  "The object is too large.");
                    if (!NestingWithin(*escaped, MAX_JSON_DEPTH) || !json::accept(*escaped))
                        InvalidField("EscapedDataObject", "EscapedDataObject must hold JSON.");
                    c.Text = *escaped; // kept exactly as sent
                } else {
                    c.Text = data ? data->dump() : std::string("null");
                    if (c.Text->size() > Config.MaxObjectBytes)
                        FailField("DataLengthExceeded", 1146, "DataObject", "The object is too large.");
                }
            }
            changes.push_back(std::move(c));
        }
        json data;
        WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Account& caller) {
            std::int64_t version = 0;
            const ObjectOwner owner = ObjectEntity(tx, key, caller, true, version);
            if (expected && *expected != version)
                Fail(400, "EntityProfileVersionMismatch", 1352,
                     "The entity changed since the expected version");
            std::unordered_map<std::string, std::string> current;
            for (const auto& r :
                 tx.Query("SELECT object_name, data FROM entity_objects WHERE entity_type = ? AND "
                          "entity_id = ?",
                          {owner.Type, owner.Id}))
                current.emplace(r.Text(0), r.Text(1));
            json results = json::array();
            bool changed = false;
            for (const auto& c : changes) {
                auto found = current.find(c.Name);
                std::string result = "None";
                if (!c.Text) {
                    if (found != current.end()) {
                        tx.Execute("DELETE FROM entity_objects WHERE entity_type = ? AND entity_id = ? AND "
                                   "object_name = ?",
                                   {owner.Type, owner.Id, c.Name});
                        current.erase(found);
                        result = "Deleted";
                    }
                } else if (found == current.end()) {
                    tx.Execute("INSERT INTO entity_objects (entity_type, entity_id, object_name, data) "
                               "VALUES (?, ?, ?, ?)",
                               {owner.Type, owner.Id, c.Name, *c.Text});
                    current.emplace(c.Name, *c.Text);
                    result = "Created";
                } else if (found->second != *c.Text) {
                    tx.Execute(
                        "UPDATE entity_objects SET data = ? WHERE entity_type = ? AND entity_id = ? AND "
                        "object_name = ?",
                        {*c.Text, owner.Type, owner.Id, c.Name});
                    found->second = *c.Text;
                    result = "Updated";
                }
                changed = changed || result != "None";
                results.push_back({{"ObjectName", c.Name}, {"SetResult", result}});
            }
            // Throwing rolls back the writes above: the batch is all or nothing.
            if (static_cast<int>(current.size()) > Config.MaxObjectsPerEntity)
                FailField("DataLengthExceeded", 1146, "Objects",
                          "An entity holds at most " + std::to_string(Config.MaxObjectsPerEntity) +
                              " objects.");
            if (changed) {
                ++version;
                if (owner.Type == GROUP)
                    tx.Execute("UPDATE entity_groups SET profile_version = ? WHERE group_id = ?",
                               {version, owner.Id});
                else
                    tx.Execute("UPDATE accounts SET profile_version = ? WHERE entity_id = ?",
                               {version, owner.Id});
            }
            data = {{"ProfileVersion", version}, {"SetResults", results}};
        });
        return data;
    }

    json RemoteConfigFetch(const ApiRequest&, const json& body, const Account*) {
        CheckTitle(body, false);
        OptObject(body, "User");
        OptObject(body, "App");
        return {{"Status", "Success"}, {"Config", RemoteConfig}};
    }

    // ---- entry ----

    static bool IsJsonContentType(const std::string& value) {
        const std::string lower = LowerAscii(value);
        const std::string_view media = "application/json";
        if (lower.compare(0, media.size(), media) != 0) return false;
        if (lower.size() == media.size()) return true;
        const char next = lower[media.size()];
        return next == ';' || next == ' ';
    }

    ApiResponse Handle(const ApiRequest& req) {
        try {
            if (req.Path == "/Account/ResetPassword") return ResetPage(req);
            auto route = Routes.find(req.Path);
            if (route == Routes.end())
                return ErrorResponse({404, "InvalidAPIEndpoint", 1131, "There is no such call"});
            if (req.Method != "POST")
                return ErrorResponse({405, "InvalidAPIEndpoint", 1131, "Calls are made with POST"});
            if (!IsJsonContentType(req.Header ? req.Header("Content-Type") : ""))
                return ErrorResponse(
                    {400, "InvalidContentType", 1144, "Content-Type must be application/json"});
            if (req.Body.size() > Config.MaxBodyBytes)
                return ErrorResponse({413, "InvalidParams", 1000, "The request body is too large"});
            if (!NestingWithin(req.Body, MAX_JSON_DEPTH))
                return ErrorResponse({400, "InvalidParams", 1000, "The request body is nested too deeply"});
            json body = req.Body.empty() ? json::object() : json::parse(req.Body, nullptr, false);
            if (!body.is_object())
                return ErrorResponse({400, "InvalidParams", 1000, "The request body must be a JSON object"});
            const json data = (this->*(route->second.Run))(req, body, nullptr);
            return JsonResponse(200, {{"code", 200}, {"status", "OK"}, {"data", data}}, "OK");
        } catch (const ApiError& e) {
            return ErrorResponse(e);
        } catch (const DatabaseError&) {
            return ErrorResponse({503, "ServiceUnavailable", 1123, "The service is unavailable; try again"});
        } catch (const std::exception&) {
            return ErrorResponse({500, "UnkownError", 500, "The server could not handle the request"});
        }
    }

    // ---- the account-recovery page ----

    enum class TokenState { Valid, Spent };
    TokenState ResetTokenState(const std::string& token) {
        if (token.empty() || token.size() > 128) return TokenState::Spent;
        bool valid = false;
        Read([&](ITransaction& tx) {
            auto row =
                tx.QueryOne("SELECT 1 FROM tokens WHERE token_hash = ? AND kind = 'reset' AND used = 0 AND "
                            "expires_ms > ?",
                            {Crypto::HashToken(token), NowMs()});
            valid = row.has_value();
        });
        return valid ? TokenState::Valid : TokenState::Spent;
    }

    static ApiResponse Html(int status, std::string body, std::string outcome) {
        ApiResponse r;
        r.Status = status;
        r.ContentType = "text/html; charset=utf-8";
        r.Body = std::move(body);
        r.Outcome = std::move(outcome);
        // The token is in the address: no caching, no referrer, no framing, no scripts.
        r.Headers = {
            {"Cache-Control", "no-store"},
            {"Referrer-Policy", "no-referrer"},
            {"X-Frame-Options", "DENY"},
            {"X-Content-Type-Options", "nosniff"},
            {"Content-Security-Policy",
             "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; frame-ancestors 'none'"}};
        return r;
    }

    ApiResponse ResetPage(const ApiRequest& req) {
        auto param = [&](const char* name) {
            auto it = req.Params.find(name);
            return it == req.Params.end() ? std::string() : it->second;
        };
        const std::string token = param("token");
        if (req.Method == "GET") {
            if (ResetTokenState(token) != TokenState::Valid)
                return Html(400, ResetPageHtml::LinkNotValid(), "ResetLinkNotValid");
            return Html(200, ResetPageHtml::Form(token, ""), "OK");
        }
        if (req.Method != "POST") return Html(405, ResetPageHtml::LinkNotValid(), "MethodNotAllowed");
        const std::string password = param("password"), confirm = param("confirm");
        if (ResetTokenState(token) != TokenState::Valid)
            return Html(400, ResetPageHtml::LinkNotValid(), "ResetLinkNotValid");
        const auto n = CodePoints(password);
        if (n < 6 || n > 100)
            return Html(400, ResetPageHtml::Form(token, "The password must have 6 to 100 characters."),
                        "InvalidPassword");
        if (password != confirm)
            return Html(400, ResetPageHtml::Form(token, "The two passwords differ."), "PasswordsDiffer");
        const std::string hash = HashPassword(password);
        bool spent = false;
        Write([&](ITransaction& tx) {
            const std::string tokenHash = Crypto::HashToken(token);
            auto row = tx.QueryOne(
                "SELECT playfab_id FROM tokens WHERE token_hash = ? AND kind = 'reset' AND used = 0 "
                "AND expires_ms > ?",
                {tokenHash, NowMs()});
            if (!row) {
                spent = true;
                return;
            }
            const std::string owner = row->Text(0);
            tx.Execute("UPDATE tokens SET used = 1 WHERE token_hash = ?", {tokenHash});
            tx.Execute("UPDATE accounts SET password_hash = ? WHERE playfab_id = ?", {hash, owner});
            // Whoever knew the old password is signed out, and older links stop working.
            tx.Execute("DELETE FROM tokens WHERE playfab_id = ? AND kind <> 'reset'", {owner});
            tx.Execute("UPDATE tokens SET used = 1 WHERE playfab_id = ? AND kind = 'reset'", {owner});
            tx.Execute("DELETE FROM login_failures WHERE email_key = (SELECT email_key FROM accounts WHERE "
                       "playfab_id = ?)",
                       {owner});
        });
        if (spent) return Html(400, ResetPageHtml::LinkNotValid(), "ResetLinkNotValid");
        return Html(200, ResetPageHtml::Done(), "OK");
    }

    void Cleanup() {
        const std::int64_t now = NowMs();
        const std::int64_t keepExpired = 7LL * 24 * 3600 * 1000; // expired tokens still answer "expired"
        Write([&](ITransaction& tx) {
            tx.Execute("DELETE FROM tokens WHERE expires_ms < ?", {now - keepExpired});
            tx.Execute("DELETE FROM group_applications WHERE expires_ms < ?", {now});
            tx.Execute("DELETE FROM login_failures WHERE at_ms < ?", {now - Ms(Config.FailedLoginWindow)});
            tx.Execute("DELETE FROM request_counts WHERE window_start_ms < ?", {now - 120000});
        });
    }
};

Api::Api(ApiConfig config, IDatabase& db, Mailer& mailer)
    : _impl(std::make_unique<Impl>(std::move(config), db, mailer)) {
    Crypto::Init();
}

Api::~Api() = default;

ApiResponse Api::Handle(const ApiRequest& request) {
    return _impl->Handle(request);
}

void Api::Cleanup() {
    _impl->Cleanup();
}

ApiResponse Api::TransportError(int status) {
    switch (status) {
    case 413:
        return ErrorResponse({413, "InvalidParams", 1000, "The request body is too large"});
    case 404:
        return ErrorResponse({404, "InvalidAPIEndpoint", 1131, "There is no such call"});
    case 405:
        return ErrorResponse({405, "InvalidAPIEndpoint", 1131, "Calls are made with POST"});
    default:
        return ErrorResponse({status, status >= 500 ? "UnkownError" : "InvalidParams",
                              status >= 500 ? 500 : 1000, "The request could not be read"});
    }
}

std::string Api::NormalizeRemoteConfig(const std::string& fileText) {
    json in = json::parse(fileText, nullptr, false, true);
    if (!in.is_object()) throw std::runtime_error("the remote configuration must be a JSON object");
    json out = json::object();
    for (auto& [key, value] : in.items()) {
        if (value.is_object() && value.contains("Type") && value.contains("Value")) {
            const auto& type = value["Type"];
            const auto& v = value["Value"];
            const bool fits = type == "bool"     ? v.is_boolean()
                              : type == "int"    ? v.is_number_integer()
                              : type == "float"  ? v.is_number()
                              : type == "string" ? v.is_string()
                                                 : false;
            if (!fits)
                throw std::runtime_error("remote configuration key \"" + key +
                                         "\" has a Value that is not its Type");
            out[key] = {{"Type", type}, {"Value", v}};
        } else if (value.is_boolean()) {
            out[key] = {{"Type", "bool"}, {"Value", value}};
        } else if (value.is_number_integer()) {
            out[key] = {{"Type", "int"}, {"Value", value}};
        } else if (value.is_number()) {
            out[key] = {{"Type", "float"}, {"Value", value}};
        } else if (value.is_string()) {
            out[key] = {{"Type", "string"}, {"Value", value}};
        } else {
            throw std::runtime_error("remote configuration key \"" + key +
                                     "\" is not a bool, number or string");
        }
    }
    return out.dump();
}

} // namespace Orvana::Server
