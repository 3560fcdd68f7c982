#pragma once
// What the calls share: the error a refusal throws, the typed field readers (a missing or mistyped
// field is a 400 InvalidParams naming the field), the shapes of answers and the stored records.
#include "Api.h"
#include "Database.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvana::Server::ApiShared {

using json = nlohmann::json;

inline constexpr const char* TITLE_PLAYER = "title_player_account";
inline constexpr const char* MASTER_PLAYER = "master_player_account";
inline constexpr const char* GROUP = "group";
inline constexpr const char* ADMIN_ROLE = "admins";
inline constexpr const char* MEMBER_ROLE = "members";
inline constexpr std::size_t MAX_JSON_DEPTH = 64;

std::int64_t NowMs();
std::string IsoTime(std::optional<std::int64_t> ms);

struct ApiError {
    int Http;
    std::string Name;
    int Code;
    std::string Message;
    json Details = nullptr;
    int RetryAfter = -1;
};

[[noreturn]] void Fail(int http, std::string name, int code, std::string message);
[[noreturn]] void FailField(std::string name, int code, const std::string& field, std::string message);
[[noreturn]] void InvalidField(const std::string& field, std::string message);
[[noreturn]] void NotAuthorized();
const char* StatusText(int http);
ApiResponse JsonResponse(int status, const json& body, std::string outcome);
ApiResponse ErrorResponse(const ApiError& e);

// nlohmann's writer and comparisons recurse; the parser does not. Bounding the nesting before
// parsing keeps hostile input from exhausting the stack later.
bool NestingWithin(std::string_view text, std::size_t limit);
std::size_t CodePoints(std::string_view s);
bool HasControlCharacters(std::string_view s);
std::string LowerAscii(std::string s);
bool IsEmailAddress(std::string_view s);
bool IsObjectName(std::string_view s);

// ---- typed field readers ----

const json* Field(const json& o, const char* name);
std::optional<std::string> OptString(const json& o, const char* name);
std::string ReqString(const json& o, const char* name);
std::optional<bool> OptBool(const json& o, const char* name);
std::optional<std::int64_t> OptInt32(const json& o, const char* name);
const json* OptObject(const json& o, const char* name);

struct Key {
    std::string Id;
    std::string Type; // empty when the request left it out
};

std::optional<Key> OptKey(const json& o, const char* name);
Key ReqKey(const json& o, const char* name);

// ---- shapes of answers ----

json GroupKey(const std::string& id);
json PlayerKey(const std::string& id);
json WithLineage(const std::string& entityId, const std::string& playFabId);
const char* RoleName(const std::string& roleId);
json RolesMap();

// ---- stored records ----

struct Account {
    std::string PlayFabId, EntityId, Email;
    std::optional<std::string> DisplayName, Username;
    std::int64_t Created = 0;
    std::optional<std::int64_t> LastLogin;
    std::int64_t ProfileVersion = 0;
};

// Who made an authenticated call: the ids its token names.
struct Caller {
    std::string PlayFabId, EntityId;
};

inline constexpr const char* ACCOUNT_COLUMNS =
    "a.playfab_id, a.entity_id, a.email, a.display_name, a.username, "
    "a.created_ms, a.last_login_ms, a.profile_version";

Account ReadAccount(const SqlRow& r, std::size_t at = 0);
std::optional<Account> FindAccount(ITransaction& tx, const std::string& where, const std::string& value);

struct GroupRow {
    std::string Id, Name;
    std::int64_t Created = 0, Version = 0;
};

std::optional<GroupRow> FindGroupById(ITransaction& tx, const std::string& id);
json GroupAnswer(const GroupRow& g);
std::optional<std::string> RoleOf(ITransaction& tx, const std::string& groupId, const std::string& entityId);

} // namespace Orvana::Server::ApiShared
