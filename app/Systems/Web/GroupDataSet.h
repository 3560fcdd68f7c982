#pragma once
// The web system's record of one group. A value: changes read the record, change the copy and
// store it back under the same key.
#include "Systems/Web/EntityKeyWrapper.h"

#include <PlayFab/GroupsModels.h>

#include <optional>
#include <string>
#include <vector>

namespace Orvana::Systems::Web {

struct GroupDataSet {
    EntityKeyWrapper GroupID;
    // Full name as stored on the backend, suffix included; empty when not known.
    std::string GroupName;
    // The signed-in user holds the role "admins" here.
    bool IsLocalAdmin = false;
    // Members in the role "members"; absent until a member listing has arrived.
    std::optional<std::vector<PlayFab::GroupsModels::EntityWithLineage>> Members;
    // The modification document as last known to be stored on the backend.
    std::string GroupData;
};

} // namespace Orvana::Systems::Web
