#pragma once
// Types that the Client, Groups and Data models share. They are the same C++ types in every
// sub-namespace (ClientModels::EntityKey is GroupsModels::EntityKey), so a key read from one
// call's result can be put into another call's request as it is.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace PlayFab {

// A UTC instant in milliseconds; the wide range holds the protocol's "0001-01-01T00:00:00Z" (no
// previous login) and "9999-12-31T23:59:59.999Z" (permanent ban).
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// Reads "2017-12-31T11:59:59Z", with optional fractional seconds and a "Z" or "+hh:mm" offset (a
// missing zone means UTC). Nothing is returned for anything else.
std::optional<DateTime> ParseDateTime(std::string_view text);
// "2017-12-31T11:59:59.000Z".
std::string FormatDateTime(DateTime time);

struct EntityKey {
    std::string Id{};
    std::string Type{}; // "title_player_account", "master_player_account", "group", ...

    bool operator==(const EntityKey&) const = default;
};

// Outcome of a write, as UpdateGroup and SetObjects report it.
enum class OperationTypes { Created, Updated, Deleted, None };

namespace ClientModels {
using PlayFab::EntityKey;
}
namespace GroupsModels {
using PlayFab::EntityKey;
using PlayFab::OperationTypes;
} // namespace GroupsModels
namespace DataModels {
using PlayFab::EntityKey;
using PlayFab::OperationTypes;
} // namespace DataModels

} // namespace PlayFab
