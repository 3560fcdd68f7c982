/*
 * Checks request fields, builds JSON answers and turns database rows into records for the request
 * handlers. A reader that meets a bad field ends in InvalidField, which throws an ApiError through
 * FailField; ErrorResponse later turns such an error into the JSON envelope and its headers. The
 * functions hold no state between calls. Those that query the database run in the transaction they
 * are given, so what they read belongs to the same unit of work as the caller's other statements.
 */
#include "ApiShared.h"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace Orvana::Server::ApiShared {

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Whole seconds only: 1500 ms becomes 1970-01-01T00:00:01Z. An absent time becomes the year-one
// date, so the field stays a well-formed timestamp instead of null.
std::string IsoTime(std::optional<std::int64_t> ms) {
    if (!ms) return "0001-01-01T00:00:00Z";
    std::time_t seconds = static_cast<std::time_t>(*ms / 1000);
    std::tm tm{};
    // gmtime_r fills a local struct; gmtime would share one static buffer between threads.
    gmtime_r(&seconds, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

void Fail(int http, std::string name, int code, std::string message) {
    throw ApiError{http, std::move(name), code, std::move(message)};
}

// The top-level message stays general, and the specific one goes into Details as an array under
// the field's name, e.g. {"Email": ["..."]}.
void FailField(std::string name, int code, const std::string& field, std::string message) {
    ApiError e{400, std::move(name), code, "Invalid input parameters"};
    e.Details = json::object({{field, json::array({std::move(message)})}});
    throw e;
}

void InvalidField(const std::string& field, std::string message) {
    FailField("InvalidParams", 1000, field, std::move(message));
}

void NotAuthorized() {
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
        // Codes not listed fall back by class: 502 gives InternalServerError, 409 gives
        // BadRequest.
        return http >= 500 ? "InternalServerError" : "BadRequest";
    }
}

ApiResponse JsonResponse(int status, const json& body, std::string outcome) {
    ApiResponse r;
    r.Status = status;
    // With the replace handler, bytes that are not valid UTF-8 come out as U+FFFD; the default
    // handler would throw while the answer is being written.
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
    // A negative RetryAfter means no hint. Zero still counts as one and is sent in both the body
    // and the header.
    if (e.RetryAfter >= 0) body["retryAfterSeconds"] = e.RetryAfter;
    ApiResponse r = JsonResponse(e.Http, body, e.Name);
    if (e.RetryAfter >= 0) r.Headers.emplace_back("Retry-After", std::to_string(e.RetryAfter));
    return r;
}

// nlohmann's writer and comparisons recurse; the parser does not. Bounding the nesting before
// parsing keeps hostile input from exhausting the stack later.
bool NestingWithin(std::string_view text, std::size_t limit) {
    // Brackets inside strings don't count, which is why quotes and escapes are tracked. With limit
    // 1, "[1]" passes and "[[1]]" fails at the second bracket. Whether brackets pair up correctly
    // is not checked here.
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
            // The depth > 0 test below matters because depth is unsigned: a stray closing bracket
            // would otherwise wrap it to a huge value.
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return true;
}

// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so the two bytes C3 A9 count as
// one. It does not validate the encoding.
std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool HasControlCharacters(std::string_view s) {
    // The unsigned parameter keeps bytes from 0x80 up from turning negative and passing for
    // control characters.
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

std::string LowerAscii(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsEmailAddress(std::string_view s) {
    if (s.empty() || s.size() > 255) return false;
    // Splitting at the last '@' leaves any earlier one in the local part, where the character
    // check refuses it. The index also equals the local part's length, hence the comparison with
    // 64.
    const auto at = s.rfind('@');
    if (at == std::string_view::npos || at == 0 || at > 64 || at + 1 >= s.size()) return false;
    const auto local = s.substr(0, at), domain = s.substr(at + 1);
    static constexpr std::string_view atext = "!#$%&'*+/=?^_`{|}~.-";
    for (unsigned char c : local)
        if (!std::isalnum(c) && atext.find(static_cast<char>(c)) == std::string_view::npos) return false;
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos)
        return false;
    std::size_t labels = 0, start = 0;
    // The <= lets a trailing dot produce one more, empty label, which is refused: in "a.com."
    // start reaches 6, the size. For "a.com" start ends at 6, past the size of 5, and the loop
    // stops.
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
    // A single-label domain such as "localhost" is refused.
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
    // An explicit null is treated like a missing field. The returned pointer refers into `o`, so
    // it must not outlive it.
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
    // Only absence or null is refused here; an empty string passes, and callers that need text
    // must check for it.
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
    // Checked before the cast to signed: 18446744073709551615 would otherwise become -1 and pass
    // the range test below.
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

std::optional<Key> OptKey(const json& o, const char* name) {
    const json* f = OptObject(o, name);
    if (!f) return std::nullopt;
    // Once the object is present its Id is mandatory, even though the key itself is optional. A
    // missing Type is accepted and left empty for the caller to interpret.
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
    // The lineage is an object keyed by entity type: {"master_player_account": {"Id": ..., "Type":
    // "master_player_account"}}.
    return {{"Key", PlayerKey(entityId)},
            {"Lineage", {{MASTER_PLAYER, {{"Id", playFabId}, {"Type", MASTER_PLAYER}}}}}};
}
const char* RoleName(const std::string& roleId) {
    // Any role id other than ADMIN_ROLE is shown as "Members".
    return roleId == ADMIN_ROLE ? "Administrators" : "Members";
}
json RolesMap() {
    return {{ADMIN_ROLE, "Administrators"}, {MEMBER_ROLE, "Members"}};
}

// ---- stored records ----

Account ReadAccount(const SqlRow& r, std::size_t at) {
    // The offsets follow the order of ACCOUNT_COLUMNS, so change both together. `at` is where
    // those columns start in a wider row: with at = 2, the profile version is read from column 9.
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
    // `where` becomes part of the SQL text, because a placeholder can't stand for a column name;
    // it must be a column name chosen by code, never request input. The value is bound separately.
    auto row = tx.QueryOne(
        std::string("SELECT ") + ACCOUNT_COLUMNS + " FROM accounts a WHERE a." + where + " = ?", {value});
    if (!row) return std::nullopt;
    return ReadAccount(*row);
}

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

// An empty result means the entity has no membership row in that group.
std::optional<std::string> RoleOf(ITransaction& tx, const std::string& groupId, const std::string& entityId) {
    auto row = tx.QueryOne("SELECT role_id FROM group_members WHERE group_id = ? AND entity_id = ?",
                           {groupId, entityId});
    if (!row) return std::nullopt;
    return row->Text(0);
}

} // namespace Orvana::Server::ApiShared
