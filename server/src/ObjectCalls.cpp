// The Object calls and the remote configuration.
#include "ApiImpl.h"

namespace Orvana::Server {

// Resolves the Entity of an object call and checks the caller's right to it.
Api::Impl::ObjectOwner Api::Impl::ObjectEntity(ITransaction& tx, const Key& key, const Caller& caller,
                                               bool write, std::int64_t& version) {
    if (key.Type == GROUP) {
        const GroupRow g = RequireGroup(tx, key);
        const auto role = RoleOf(tx, g.Id, caller.EntityId);
        if (!role || (write && *role != ADMIN_ROLE)) NotAuthorized();
        version = g.Version;
        return {GROUP, g.Id};
    }
    if (key.Type == TITLE_PLAYER) {
        if (key.Id != caller.EntityId) NotAuthorized();
        auto row = tx.QueryOne("SELECT profile_version FROM accounts WHERE entity_id = ?", {caller.EntityId});
        version = row ? row->Int(0) : 0;
        return {TITLE_PLAYER, caller.EntityId};
    }
    if (key.Type.empty()) InvalidField("Entity", "Entity.Type is required.");
    NotAuthorized();
}

json Api::Impl::GetObjects(const ApiRequest& req, const json& body, const Account*) {
    const Key key = ReqKey(body, "Entity");
    const bool escape = OptBool(body, "EscapeObject").value_or(false);
    json data;
    WithCaller(TxKind::Read, req, Auth::Entity, [&](ITransaction& tx, const Caller& caller) {
        std::int64_t version = 0;
        const ObjectOwner owner = ObjectEntity(tx, key, caller, false, version);
        json objects = json::object();
        auto rows =
            tx.Query("SELECT object_name, data FROM entity_objects WHERE entity_type = ? AND entity_id = ? "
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

json Api::Impl::SetObjects(const ApiRequest& req, const json& body, const Account*) {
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
        if (data && escaped) InvalidField("DataObject", "Use only one of DataObject and EscapedDataObject.");
        Change c{name, std::nullopt};
        if (!remove) {
            if (escaped) {
                if (escaped->size() > Config.MaxObjectBytes)
                    FailField("DataLengthExceeded", 1146, "EscapedDataObject", "The object is too large.");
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
    WithCaller(TxKind::Write, req, Auth::Entity, [&](ITransaction& tx, const Caller& caller) {
        std::int64_t version = 0;
        const ObjectOwner owner = ObjectEntity(tx, key, caller, true, version);
        if (expected && *expected != version)
            Fail(400, "EntityProfileVersionMismatch", 1352, "The entity changed since the expected version");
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
                tx.Execute("UPDATE entity_objects SET data = ? WHERE entity_type = ? AND entity_id = ? AND "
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
                      "An entity holds at most " + std::to_string(Config.MaxObjectsPerEntity) + " objects.");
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

json Api::Impl::RemoteConfigFetch(const ApiRequest&, const json& body, const Account*) {
    CheckTitle(body, false);
    OptObject(body, "User");
    OptObject(body, "App");
    return {{"Status", "Success"}, {"Config", RemoteConfig}};
}

} // namespace Orvana::Server
