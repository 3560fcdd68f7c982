// The Group calls: groups, applications, members and roles.
#include "ApiImpl.h"

namespace Orvana::Server {

json Api::Impl::CreateGroup(const ApiRequest& req, const json& body, const Account*) {
    const std::string name = ReqString(body, "GroupName");
    CheckGroupName(name);
    json data;
    WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Caller& caller) {
        RequireSelf(body, caller);
        if (tx.QueryOne("SELECT 1 FROM entity_groups WHERE name = ?", {name}))
            Fail(400, "GroupNameNotAvailable", 1368, "A group with this name already exists");
        GroupRow g{Crypto::NewJoinCode(), name, NowMs(), 0};
        while (FindGroupById(tx, g.Id))
            g.Id = Crypto::NewJoinCode();
        tx.Execute(
            "INSERT INTO entity_groups (group_id, name, created_ms, profile_version) VALUES (?, ?, ?, 0)",
            {g.Id, g.Name, g.Created});
        tx.Execute("INSERT INTO group_members (group_id, entity_id, role_id, joined_ms) VALUES (?, ?, ?, ?)",
                   {g.Id, caller.EntityId, std::string(ADMIN_ROLE), g.Created});
        data = GroupAnswer(g);
    });
    return data;
}

void Api::Impl::RequireAdmin(ITransaction& tx, const GroupRow& g, const Caller& caller) {
    if (RoleOf(tx, g.Id, caller.EntityId) != std::optional<std::string>(ADMIN_ROLE)) NotAuthorized();
}

json Api::Impl::DeleteGroup(const ApiRequest& req, const json& body, const Account*) {
    const Key key = ReqKey(body, "Group");
    WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Caller& caller) {
        const GroupRow g = RequireGroup(tx, key);
        RequireAdmin(tx, g, caller);
        tx.Execute("DELETE FROM entity_objects WHERE entity_type = 'group' AND entity_id = ?", {g.Id});
        tx.Execute("DELETE FROM group_applications WHERE group_id = ?", {g.Id});
        tx.Execute("DELETE FROM group_members WHERE group_id = ?", {g.Id});
        tx.Execute("DELETE FROM entity_groups WHERE group_id = ?", {g.Id});
    });
    return json::object();
}

json Api::Impl::UpdateGroup(const ApiRequest& req, const json& body, const Account*) {
    const Key key = ReqKey(body, "Group");
    auto name = OptString(body, "GroupName");
    auto adminRole = OptString(body, "AdminRoleId");
    auto memberRole = OptString(body, "MemberRoleId");
    auto expected = OptInt32(body, "ExpectedProfileVersion");
    if (name) CheckGroupName(*name);
    json data;
    WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Caller& caller) {
        GroupRow g = RequireGroup(tx, key);
        RequireAdmin(tx, g, caller);
        // The two roles are fixed; naming them again is no change, naming another is an error.
        if ((adminRole && *adminRole != ADMIN_ROLE) || (memberRole && *memberRole != MEMBER_ROLE))
            Fail(400, "RoleDoesNotExist", 1358, "The group has no such role");
        if (expected && *expected != g.Version)
            Fail(400, "EntityProfileVersionMismatch", 1352, "The group changed since the expected version");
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

json Api::Impl::GetGroup(const ApiRequest& req, const json& body, const Account*) {
    auto key = OptKey(body, "Group");
    auto name = OptString(body, "GroupName");
    if (!key && !name) InvalidField("Group", "Either Group or GroupName is required.");
    json data;
    WithCaller(TxKind::Read, req, Auth::Entity, [&](ITransaction& tx, const Caller&) {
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

json Api::Impl::ListMembership(const ApiRequest& req, const json& body, const Account*) {
    json groups = json::array();
    WithCaller(TxKind::Read, req, Auth::Entity, [&](ITransaction& tx, const Caller& caller) {
        RequireSelf(body, caller);
        groups = json::array();
        auto rows = tx.Query("SELECT g.group_id, g.name, g.profile_version, m.role_id FROM group_members m "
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

json Api::Impl::ListMembershipOpportunities(const ApiRequest& req, const json& body, const Account*) {
    json applications = json::array();
    WithCaller(TxKind::Read, req, Auth::Entity, [&](ITransaction& tx, const Caller& caller) {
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

json Api::Impl::ListGroupMembers(const ApiRequest& req, const json& body, const Account*) {
    const Key key = ReqKey(body, "Group");
    json roles;
    WithCaller(TxKind::Read, req, Auth::Entity, [&](ITransaction& tx, const Caller& caller) {
        const GroupRow g = RequireGroup(tx, key);
        if (!RoleOf(tx, g.Id, caller.EntityId)) NotAuthorized();
        json admins = json::array(), members = json::array();
        auto rows = tx.Query("SELECT m.role_id, m.entity_id, a.playfab_id FROM group_members m "
                             "JOIN accounts a ON a.entity_id = m.entity_id WHERE m.group_id = ? "
                             "ORDER BY m.joined_ms, m.entity_id",
                             {g.Id});
        for (const auto& r : rows)
            (r.Text(0) == ADMIN_ROLE ? admins : members).push_back(WithLineage(r.Text(1), r.Text(2)));
        roles = json::array({{{"RoleId", ADMIN_ROLE}, {"RoleName", "Administrators"}, {"Members", admins}},
                             {{"RoleId", MEMBER_ROLE}, {"RoleName", "Members"}, {"Members", members}}});
    });
    return {{"Members", roles}};
}

json Api::Impl::ListGroupApplications(const ApiRequest& req, const json& body, const Account*) {
    const Key key = ReqKey(body, "Group");
    json applications = json::array();
    WithCaller(TxKind::Read, req, Auth::Entity, [&](ITransaction& tx, const Caller& caller) {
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

json Api::Impl::ApplyToGroup(const ApiRequest& req, const json& body, const Account*) {
    const Key key = ReqKey(body, "Group");
    OptBool(body, "AutoAcceptOutstandingInvite"); // no invitations exist here
    json data;
    WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Caller& caller) {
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

json Api::Impl::AcceptGroupApplication(const ApiRequest& req, const json& body, const Account*) {
    const Key key = ReqKey(body, "Group");
    const std::string applicant = PlayerIdOf(ReqKey(body, "Entity"), "Entity");
    WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Caller& caller) {
        const GroupRow g = RequireGroup(tx, key);
        RequireAdmin(tx, g, caller);
        if (RoleOf(tx, g.Id, applicant))
            Fail(400, "EntityIsAlreadyMember", 1359, "The player is already a member of the group");
        const std::int64_t now = NowMs();
        if (tx.Execute(
                "DELETE FROM group_applications WHERE group_id = ? AND entity_id = ? AND expires_ms > ?",
                {g.Id, applicant, now}) == 0)
            Fail(400, "GroupApplicationNotFound", 1362, "The group has no application from this player");
        tx.Execute("INSERT INTO group_members (group_id, entity_id, role_id, joined_ms) VALUES (?, ?, ?, ?)",
                   {g.Id, applicant, std::string(MEMBER_ROLE), now});
    });
    return json::object();
}

json Api::Impl::RemoveGroupApplication(const ApiRequest& req, const json& body, const Account*) {
    const Key key = ReqKey(body, "Group");
    const std::string applicant = PlayerIdOf(ReqKey(body, "Entity"), "Entity");
    WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Caller& caller) {
        const GroupRow g = RequireGroup(tx, key);
        if (applicant != caller.EntityId) RequireAdmin(tx, g, caller);
        if (tx.Execute(
                "DELETE FROM group_applications WHERE group_id = ? AND entity_id = ? AND expires_ms > ?",
                {g.Id, applicant, NowMs()}) == 0)
            Fail(400, "GroupApplicationNotFound", 1362, "The group has no application from this player");
    });
    return json::object();
}

json Api::Impl::RemoveMembers(const ApiRequest& req, const json& body, const Account*) {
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
    WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Caller& caller) {
        const GroupRow g = RequireGroup(tx, key);
        if (roleId && *roleId != ADMIN_ROLE && *roleId != MEMBER_ROLE)
            Fail(400, "RoleDoesNotExist", 1358, "The group has no such role");
        const auto callerRole = RoleOf(tx, g.Id, caller.EntityId);
        if (!callerRole) NotAuthorized();
        if (*callerRole != ADMIN_ROLE &&
            std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return id != caller.EntityId; }))
            NotAuthorized();
        for (const auto& id : ids) {
            if (roleId)
                tx.Execute("DELETE FROM group_members WHERE group_id = ? AND entity_id = ? AND role_id = ?",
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

} // namespace Orvana::Server
