// The request handler: plumbing, routing and the account-recovery page.
#include "ApiImpl.h"
#include "ResetPage.h"

namespace Orvana::Server {

std::string Api::Impl::HashPassword(const std::string& password) {
    HashSlots.acquire();
    struct Release {
        std::counting_semaphore<1024>& s;
        ~Release() { s.release(); }
    } release{HashSlots};
    return Crypto::HashPassword(password, Cost);
}

bool Api::Impl::VerifyPassword(const std::string& password, const std::string& encoded) {
    HashSlots.acquire();
    struct Release {
        std::counting_semaphore<1024>& s;
        ~Release() { s.release(); }
    } release{HashSlots};
    return Crypto::VerifyPassword(password, encoded);
}

const std::string& Api::Impl::DummyPasswordHash() {
    std::call_once(DummyOnce, [&] { DummyHash = HashPassword(Crypto::NewToken()); });
    return DummyHash;
}

void Api::Impl::CheckTitle(const json& body, bool required) {
    auto title = required ? std::optional(ReqString(body, "TitleId")) : OptString(body, "TitleId");
    if (title && LowerAscii(*title) != LowerAscii(Config.TitleId))
        Fail(400, "InvalidTitleId", 1004, "The title id does not match this server");
}

// Per client address, a fixed one-minute window over the unauthenticated calls. Counted in memory:
// a restart forgets at most a minute, and no call pays a durable write for being counted.
void Api::Impl::Throttle(const ApiRequest& req) {
    const int limit = Config.UnauthenticatedRequestsPerMinute;
    if (limit <= 0) return;
    const std::int64_t now = NowMs(), window = now - now % 60000;
    std::int64_t hits = 0;
    {
        std::lock_guard lock(ThrottleMutex);
        if (window != ThrottleWindow) {
            ThrottleHits.clear(); // every count belongs to the window that just ended
            ThrottleWindow = window;
        }
        hits = ++ThrottleHits[req.RemoteAddr];
    }
    if (hits > limit) {
        ApiError e{429, "APIClientRequestRateLimitExceeded", 1199,
                   "The client has exceeded the maximum API request rate and is being throttled"};
        e.RetryAfter = static_cast<int>((window + 60000 - now + 999) / 1000);
        throw e;
    }
}

namespace {
const std::string SESSION = "session", ENTITY = "entity";
const std::string TOKEN_OWNER_SQL = "SELECT t.expires_ms, a.playfab_id, a.entity_id"
                                    " FROM tokens t JOIN accounts a ON a.playfab_id = t.playfab_id"
                                    " WHERE t.token_hash = ? AND t.kind = ?";
} // namespace

Caller Api::Impl::SessionCaller(ITransaction& tx, const std::string& ticketHash) {
    if (ticketHash.empty()) Fail(401, "NotAuthenticated", 1074, "This call needs a session ticket");
    const std::int64_t now = NowMs();
    if (auto hit = CallerCache.Find(SESSION, ticketHash, now)) return {hit->PlayFabId, hit->EntityId};
    const auto generation = CallerCache.Generation(); // before the read: see TokenCache
    auto row = tx.QueryOne(TOKEN_OWNER_SQL, {ticketHash, SESSION});
    if (!row || row->Int(0) <= now) Fail(401, "NotAuthenticated", 1074, "The session ticket is not valid");
    Caller c{row->Text(1), row->Text(2)};
    CallerCache.Store(SESSION, ticketHash, {c.PlayFabId, c.EntityId, row->Int(0)}, generation);
    return c;
}

Caller Api::Impl::EntityCaller(ITransaction& tx, const std::string& tokenHash, bool present) {
    if (!present) Fail(401, "EntityTokenMissing", 1334, "This call needs an entity token");
    const std::int64_t now = NowMs();
    if (auto hit = CallerCache.Find(ENTITY, tokenHash, now)) return {hit->PlayFabId, hit->EntityId};
    const auto generation = CallerCache.Generation();
    auto row = tx.QueryOne(TOKEN_OWNER_SQL, {tokenHash, ENTITY});
    if (!row) Fail(401, "EntityTokenInvalid", 1335, "The entity token is not valid");
    if (row->Int(0) <= now) Fail(401, "EntityTokenExpired", 1336, "The entity token has expired");
    Caller c{row->Text(1), row->Text(2)};
    CallerCache.Store(ENTITY, tokenHash, {c.PlayFabId, c.EntityId, row->Int(0)}, generation);
    return c;
}

std::int64_t Api::Impl::RevocationCounter(ITransaction& tx) {
    auto row = tx.QueryOne("SELECT counter FROM token_revocations WHERE id = 1");
    return row ? row->Int(0) : 0;
}

void Api::Impl::PollRevocations() {
    std::unique_lock lock(PollMutex);
    while (!PollStop) {
        lock.unlock();
        try {
            std::int64_t counter = 0;
            Read([&](ITransaction& tx) { counter = RevocationCounter(tx); });
            CallerCache.SawCounter(counter, true);
        } catch (const std::exception&) {
            // The cache stops being believed on its own; the next poll tries again.
        }
        lock.lock();
        PollWake.wait_for(lock, TokenCache::POLL_PERIOD, [&] { return PollStop; });
    }
}

Api::Impl::~Impl() {
    {
        std::lock_guard lock(PollMutex);
        PollStop = true;
    }
    PollWake.notify_all();
    if (Poller.joinable()) Poller.join();
}

Api::Impl::Credentials Api::Impl::ReadCredentials(const ApiRequest& req) {
    Credentials c;
    std::string ticket = req.Header ? req.Header("X-Authorization") : "";
    if (ticket.empty() && req.Header) ticket = req.Header("X-Authentication");
    if (!ticket.empty()) c.SessionHash = Crypto::HashToken(ticket);
    const std::string entity = req.Header ? req.Header("X-EntityToken") : "";
    c.HasEntity = !entity.empty();
    if (c.HasEntity) c.EntityHash = Crypto::HashToken(entity);
    return c;
}

Api::Impl::Tokens Api::Impl::IssueTokens(ITransaction& tx, const std::string& playFabId) {
    Tokens t{Crypto::NewToken(), Crypto::NewToken(),
             NowMs() + std::chrono::duration_cast<std::chrono::milliseconds>(Config.TokenLifetime).count()};
    const std::string sql =
        "INSERT INTO tokens (token_hash, kind, playfab_id, expires_ms) VALUES (?, ?, ?, ?)";
    tx.Execute(sql, {Crypto::HashToken(t.Session), std::string("session"), playFabId, t.Expires});
    tx.Execute(sql, {Crypto::HashToken(t.Entity), std::string("entity"), playFabId, t.Expires});
    return t;
}

json Api::Impl::EntityTokenAnswer(const Account& a, const Tokens& t) {
    return {{"Entity", PlayerKey(a.EntityId)},
            {"EntityToken", t.Entity},
            {"TokenExpiration", IsoTime(t.Expires)}};
}

json Api::Impl::SettingsForUser() {
    return {{"NeedsAttribution", false}, {"GatherDeviceInfo", true}, {"GatherFocusInfo", true}};
}

void Api::Impl::CheckPassword(const std::string& password, const char* field) {
    const auto n = CodePoints(password);
    if (n < 6 || n > 100)
        FailField("InvalidPassword", 1008, field, "Password must be between 6 and 100 characters.");
}

void Api::Impl::CheckEmail(const std::string& email) {
    if (email.size() > 255)
        FailField("InvalidEmailAddress", 1005, "Email", "Email must be less than 255 characters.");
    if (!IsEmailAddress(email))
        FailField("InvalidEmailAddress", 1005, "Email", "Email address is not valid.");
}

void Api::Impl::CheckDisplayName(const std::string& name) {
    const auto n = CodePoints(name);
    if (n < 3 || n > 25 || HasControlCharacters(name))
        InvalidField("DisplayName", "DisplayName must be between 3 and 25 characters.");
}

void Api::Impl::CheckGroupName(const std::string& name) {
    const auto n = CodePoints(name);
    if (n < 1 || n > 100 || HasControlCharacters(name) || name.find_first_not_of(' ') == std::string::npos)
        InvalidField("GroupName", "GroupName must be between 1 and 100 characters.");
}

// The optional Entity of calls a player makes for themselves.
void Api::Impl::RequireSelf(const json& body, const Caller& caller) {
    auto entity = OptKey(body, "Entity");
    if (entity && (entity->Id != caller.EntityId || (!entity->Type.empty() && entity->Type != TITLE_PLAYER)))
        NotAuthorized();
}

std::string Api::Impl::PlayerIdOf(const Key& k, const char* field) {
    if (!k.Type.empty() && k.Type != TITLE_PLAYER)
        InvalidField(field, std::string(field) + ".Type must be title_player_account.");
    return k.Id;
}

GroupRow Api::Impl::RequireGroup(ITransaction& tx, const Key& key) {
    if (!key.Type.empty() && key.Type != GROUP) InvalidField("Group", "Group.Type must be group.");
    auto g = FindGroupById(tx, Crypto::NormalizeJoinCode(key.Id));
    if (!g) Fail(400, "ProfileDoesNotExist", 1298, "No group has this id");
    return *g;
}

std::int64_t Api::Impl::Ms(std::chrono::seconds s) const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(s).count();
}

bool Api::Impl::IsJsonContentType(const std::string& value) {
    const std::string lower = LowerAscii(value);
    const std::string_view media = "application/json";
    if (lower.compare(0, media.size(), media) != 0) return false;
    if (lower.size() == media.size()) return true;
    const char next = lower[media.size()];
    return next == ';' || next == ' ';
}

ApiResponse Api::Impl::Handle(const ApiRequest& req) {
    try {
        if (req.Path == "/Account/ResetPassword") return ResetPage(req);
        auto route = Routes.find(req.Path);
        if (route == Routes.end())
            return ErrorResponse({404, "InvalidAPIEndpoint", 1131, "There is no such call"});
        if (req.Method != "POST")
            return ErrorResponse({405, "InvalidAPIEndpoint", 1131, "Calls are made with POST"});
        if (!IsJsonContentType(req.Header ? req.Header("Content-Type") : ""))
            return ErrorResponse({400, "InvalidContentType", 1144, "Content-Type must be application/json"});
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

Api::Impl::TokenState Api::Impl::ResetTokenState(const std::string& token) {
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

ApiResponse Api::Impl::Html(int status, std::string body, std::string outcome) {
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

ApiResponse Api::Impl::ResetPage(const ApiRequest& req) {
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
        auto row =
            tx.QueryOne("SELECT playfab_id FROM tokens WHERE token_hash = ? AND kind = 'reset' AND used = 0 "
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

void Api::Impl::Cleanup() {
    const std::int64_t now = NowMs();
    const std::int64_t keepExpired = 7LL * 24 * 3600 * 1000; // expired tokens still answer "expired"
    Write([&](ITransaction& tx) {
        tx.Execute("DELETE FROM tokens WHERE expires_ms < ?", {now - keepExpired});
        tx.Execute("DELETE FROM group_applications WHERE expires_ms < ?", {now});
        tx.Execute("DELETE FROM login_failures WHERE at_ms < ?", {now - Ms(Config.FailedLoginWindow)});
        tx.Execute("DELETE FROM request_counts WHERE window_start_ms < ?", {now - 120000});
    });
}

Api::Api(ApiConfig config, IDatabase& db, Mailer& mailer)
    : _impl(std::make_unique<Impl>(std::move(config), db, mailer)) {
    Crypto::Init();
}

Api::~Api() = default;

ApiResponse Api::Handle(const ApiRequest& request) {
    return _impl->Handle(request);
}

bool Api::KnowsPath(const std::string& path) const {
    return path == "/Account/ResetPassword" || _impl->Routes.count(path) > 0;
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
    case 503: // the same answer as a database that does not answer
        return ErrorResponse({503, "ServiceUnavailable", 1123, "The service is unavailable; try again"});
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
