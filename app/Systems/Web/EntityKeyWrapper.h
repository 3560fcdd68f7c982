#pragma once
// One backend entity id, the form in which every group and player id travels inside the
// application. An absent id means "no entity" (for instance no current group).
#include <PlayFab/SharedModels.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace Orvana::Systems::Web {

class EntityKeyWrapper {
public:
    EntityKeyWrapper() = default;
    EntityKeyWrapper(std::string id) : ID(std::move(id)) {}
    EntityKeyWrapper(const char* id) : ID(std::string(id)) {}
    // Keeps only the key's Id, whichever API the key came from.
    EntityKeyWrapper(const PlayFab::EntityKey& key) : ID(key.Id) {}

    // Always a group key: operations on players build their key themselves.
    operator PlayFab::EntityKey() const { return PlayFab::EntityKey{ID.value_or(std::string()), "group"}; }

    bool HasID() const { return ID.has_value(); }
    const std::string& IDText() const;

    // Ordinal comparison of the id texts; two absent ids are equal.
    bool operator==(const EntityKeyWrapper& other) const = default;

    std::optional<std::string> ID;
};

} // namespace Orvana::Systems::Web

template <> struct std::hash<Orvana::Systems::Web::EntityKeyWrapper> {
    std::size_t operator()(const Orvana::Systems::Web::EntityKeyWrapper& key) const noexcept {
        return key.ID ? std::hash<std::string>()(*key.ID) : 0;
    }
};
