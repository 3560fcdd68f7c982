// The backend over the wire: the classroom flow, the rights of every group and object call, input
// the server must refuse, tokens, limits and account recovery. Each suite runs on SQLite and, when
// ORVANA_TEST_PG is set, on PostgreSQL.
#include "TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

using namespace OrvanaTest;

namespace {

// Parameterised fixture: each TEST_P body runs once per Backend value, on a new fixture object. It
// holds no server itself. A test calls Start and owns what it gets, so accounts, groups and
// counters never carry over from one test to the next, and the server goes when the test's pointer
// leaves scope.
class Wire : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // The skip has to stand in SetUp: GTEST_SKIP only returns from the function it is in, but
        // gtest does not run the test body after a skip here. From a helper called by the body,
        // the test would carry on.
        if (GetParam() == Backend::Postgres && PostgresUrl().empty())
            GTEST_SKIP() << "ORVANA_TEST_PG is not set";
    }
    // `adjust` is a plain function pointer, so only lambdas without captures fit. The generic
    // `[](auto& o)` ones below convert to it with `o` as Options. A value the hook needs must be
    // made inside it, as RemoteConfigFetch does with its file path.
    std::unique_ptr<TestServer> Start(void (*adjust)(Orvana::Server::BackendServer::Options&) = nullptr) {
        return std::make_unique<TestServer>(GetParam(), adjust);
    }
};

// Supplies the last part of the test name, as in Backends/Wire.ClassroomFlow/Sqlite, which can be
// used in a gtest filter. gtest wants these suffixes unique and made of letters, digits and
// underscores.
std::string Name(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// The listing holds one entry per role, each with its own inner "Members" array; this returns a
// copy of the inner array for `role`. Data() throws when the answer has no "data", so check the
// status before calling this.
json MembersOfRole(const Answer& listing, const std::string& role) {
    for (const auto& r : listing.Data()["Members"])
        if (r["RoleId"] == role) return r["Members"];
    // A missing role gives JSON null, whose size() is 0, so a size check on the result fails
    // cleanly. Indexing the returned null yields further nulls and no exception, so a comparison
    // with an id fails as well.
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

TEST_P(Wire, ClassroomFlow) {
    auto s = Start();
    Player teacher = s->Register("teacher@school.test", "Ms Teacher");
    Player student = s->Register("student@school.test", "Sam Student");
    Player other = s->Register("other@school.test", "Olga Other");

    // The address is registered in lower case and typed here in mixed case: sign-in must ignore
    // case, and the answer must carry the lower-case form.
    auto login = s->Login("Student@School.test", "secret12");
    ASSERT_EQ(login.Http, 200) << login.Body;
    EXPECT_EQ(login.Data()["PlayFabId"], student.PlayFabId);
    EXPECT_EQ(login.Data()["EntityToken"]["Entity"]["Id"], student.EntityId);
    EXPECT_EQ(login.Data()["InfoResultPayload"]["AccountInfo"]["PrivateInfo"]["Email"],
              "student@school.test");
    EXPECT_EQ(login.Data()["InfoResultPayload"]["PlayerProfile"]["DisplayName"], "Sam Student");
    // From here on the student acts with the tokens from the sign-in and not those from
    // registration, so the rest of the flow also proves that sign-in hands out working ones.
    student.EntityToken = login.Data()["EntityToken"]["EntityToken"];
    student.Ticket = login.Data()["SessionTicket"];

    auto created = s->AsEntity(teacher, "/Group/CreateGroup", {{"GroupName", "Class 3b (0427)"}});
    ASSERT_EQ(created.Http, 200) << created.Body;
    const std::string gid = created.Data()["Group"]["Id"];
    EXPECT_EQ(gid.size(), 10u);
    // The id alphabet is the ten digits and 22 capitals, without I, L, O and U. A group id doubles
    // as the code a student types in, which is what the next step tries.
    EXPECT_EQ(gid.find_first_not_of("0123456789ABCDEFGHJKMNPQRSTVWXYZ"), std::string::npos) << gid;
    EXPECT_EQ(created.Data()["Roles"], json({{"admins", "Administrators"}, {"members", "Members"}}));

    // A student types the code in lower case with a dash and a space.
    std::string typed;
    // The separator goes in after the fifth character, so an id such as ABCDE12345 is typed as
    // "abcde- 12345". The cast to unsigned char is needed because tolower is undefined for
    // negative char values.
    for (std::size_t i = 0; i < gid.size(); ++i) {
        typed.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(gid[i]))));
        if (i == 4) typed += "- ";
    }
    // The body names no Entity, so the application is made for the player whose token is sent. The
    // answer must give the id in its stored form, not as typed, or later comparisons by id would
    // miss.
    auto applied = s->AsEntity(student, "/Group/ApplyToGroup",
                               {{"Group", GroupKey(typed)}, {"AutoAcceptOutstandingInvite", true}});
    ASSERT_EQ(applied.Http, 200) << applied.Body;
    EXPECT_EQ(applied.Data()["Group"]["Id"], gid);
    // A player has two ids: EntityId, used as the title_player_account key, and PlayFabId, which
    // appears in the lineage as the master account. Group calls take the first, profile calls the
    // second.
    EXPECT_EQ(applied.Data()["Entity"]["Lineage"]["master_player_account"]["Id"], student.PlayFabId);
    auto again = s->AsEntity(student, "/Group/ApplyToGroup", {{"Group", GroupKey(gid)}});
    // A renewed application would be expected to expire later, so equal times show that the stored
    // one came back untouched. The two size checks below confirm that no second entry was made.
    EXPECT_EQ(again.Data()["Expires"], applied.Data()["Expires"]) << "a second application is the same one";

    // The same application is read from both ends: the applicant's list of what they have asked
    // for, and the admin's list of who has asked to join this group.
    auto outgoing = s->AsEntity(student, "/Group/ListMembershipOpportunities", json::object());
    ASSERT_EQ(outgoing.Data()["Applications"].size(), 1u);
    auto incoming = s->AsEntity(teacher, "/Group/ListGroupApplications", {{"Group", GroupKey(gid)}});
    ASSERT_EQ(incoming.Data()["Applications"].size(), 1u);
    EXPECT_EQ(incoming.Data()["Applications"][0]["Entity"]["Key"]["Id"], student.EntityId);

    auto accepted = s->AsEntity(teacher, "/Group/AcceptGroupApplication",
                                {{"Group", GroupKey(gid)}, {"Entity", student.Key()}});
    ASSERT_EQ(accepted.Http, 200) << accepted.Body;
    EXPECT_EQ(accepted.Data(), json::object());

    // Creating the group made the teacher an admin, and acceptance put the student in the default
    // "members" role. The size is asserted first because the next checks index the first entry.
    auto members = s->AsEntity(teacher, "/Group/ListGroupMembers", {{"Group", GroupKey(gid)}});
    ASSERT_EQ(members.Http, 200);
    ASSERT_EQ(MembersOfRole(members, "members").size(), 1u);
    EXPECT_EQ(MembersOfRole(members, "members")[0]["Key"]["Id"], student.EntityId);
    EXPECT_EQ(MembersOfRole(members, "admins")[0]["Key"]["Id"], teacher.EntityId);
    // The member list carries no name in what is used here, so the master account id from the
    // lineage is taken to look up the profile. That is a /Client call and goes with the session
    // ticket, not the entity token.
    const std::string masterId =
        MembersOfRole(members, "members")[0]["Lineage"]["master_player_account"]["Id"];
    auto profile = s->AsSession(teacher, "/Client/GetPlayerProfile", {{"PlayFabId", masterId}});
    // The whole object is compared, not single fields, so anything extra in another player's
    // profile fails the test.
    EXPECT_EQ(profile.Data()["PlayerProfile"],
              json({{"PlayerId", student.PlayFabId}, {"DisplayName", "Sam Student"}}))
        << "another player's profile carries no e-mail";

    auto studentGroups = s->AsEntity(student, "/Group/ListMembership", json::object());
    ASSERT_EQ(studentGroups.Data()["Groups"].size(), 1u);
    EXPECT_EQ(studentGroups.Data()["Groups"][0]["Roles"][0]["RoleId"], "members");

    // The text is compact with its keys in sorted order, which is also what nlohmann::json's dump
    // produces. The comparison below therefore holds whether the server keeps the text as sent or
    // writes it out anew.
    const std::string doc = "{\"m\":[\"mod-1\"],\"p\":[\"page-7\"]}";
    auto set = s->AsEntity(
        teacher, "/Object/SetObjects",
        {{"Entity", GroupKey(gid)}, {"Objects", {{{"ObjectName", "PD"}, {"EscapedDataObject", doc}}}}});
    ASSERT_EQ(set.Http, 200) << set.Body;
    EXPECT_EQ(set.Data()["SetResults"][0]["SetResult"], "Created");
    // The student reads what the teacher wrote, so this covers member read access too.
    // EscapeObject asks for the value as JSON text in EscapedDataObject; without it the tests read
    // a parsed value from DataObject.
    auto got =
        s->AsEntity(student, "/Object/GetObjects", {{"Entity", GroupKey(gid)}, {"EscapeObject", true}});
    ASSERT_EQ(got.Http, 200) << got.Body;
    EXPECT_EQ(got.Data()["Objects"]["PD"]["EscapedDataObject"], doc);
    EXPECT_EQ(got.Data()["ProfileVersion"], set.Data()["ProfileVersion"]);

    auto renamed = s->AsEntity(teacher, "/Group/UpdateGroup",
                               {{"Group", GroupKey(gid)}, {"GroupName", "Class 3c (1111)"}});
    ASSERT_EQ(renamed.Http, 200) << renamed.Body;
    EXPECT_EQ(renamed.Data()["SetResult"], "Updated");
    // `other` has never joined or applied: a group's name is open to any signed-in player who
    // knows its id.
    auto named = s->AsEntity(other, "/Group/GetGroup", {{"Group", GroupKey(gid)}});
    EXPECT_EQ(named.Data()["GroupName"], "Class 3c (1111)");

    // Decline: another applicant is turned away; withdraw: the applicant takes theirs back.
    ASSERT_EQ(s->AsEntity(other, "/Group/ApplyToGroup", {{"Group", GroupKey(gid)}}).Http, 200);
    // One call serves both sides. An admin names the applicant to decline, and below the applicant
    // names themselves to withdraw; only the caller's token differs.
    EXPECT_EQ(s->AsEntity(teacher, "/Group/RemoveGroupApplication",
                          {{"Group", GroupKey(gid)}, {"Entity", other.Key()}})
                  .Http,
              200);
    EXPECT_EQ(s->AsEntity(teacher, "/Group/ListGroupApplications", {{"Group", GroupKey(gid)}})
                  .Data()["Applications"]
                  .size(),
              0u);
    ASSERT_EQ(s->AsEntity(other, "/Group/ApplyToGroup", {{"Group", GroupKey(gid)}}).Http, 200);
    EXPECT_EQ(s->AsEntity(other, "/Group/RemoveGroupApplication",
                          {{"Group", GroupKey(gid)}, {"Entity", other.Key()}})
                  .Http,
              200);
    // The application is already gone, so a repeated withdrawal is an error and not a silent
    // success.
    EXPECT_EQ(s->AsEntity(other, "/Group/RemoveGroupApplication",
                          {{"Group", GroupKey(gid)}, {"Entity", other.Key()}})
                  .Error(),
              "GroupApplicationNotFound");

    // Remove, rejoin, leave.
    EXPECT_EQ(
        s->AsEntity(teacher, "/Group/RemoveMembers", {{"Group", GroupKey(gid)}, {"Members", {student.Key()}}})
            .Http,
        200);
    // Removal takes effect on the next request: the same token that read the group's object above
    // is now refused with 403, since the player is known but no longer has the right.
    EXPECT_EQ(s->AsEntity(student, "/Object/GetObjects", {{"Entity", GroupKey(gid)}}).Http, 403);
    s->Join(teacher, student, gid);
    // Leaving has no call of its own; a member leaves by removing themselves.
    EXPECT_EQ(
        s->AsEntity(student, "/Group/RemoveMembers", {{"Group", GroupKey(gid)}, {"Members", {student.Key()}}})
            .Http,
        200);
    EXPECT_EQ(s->AsEntity(student, "/Group/ListMembership", json::object()).Data()["Groups"].size(), 0u);

    auto deleted = s->AsEntity(teacher, "/Group/DeleteGroup", {{"Group", GroupKey(gid)}});
    ASSERT_EQ(deleted.Http, 200) << deleted.Body;
    EXPECT_EQ(s->AsEntity(teacher, "/Group/GetGroup", {{"Group", GroupKey(gid)}}).Error(),
              "ProfileDoesNotExist");
    // Deleting the group must also drop its memberships, or the former admin would still have it
    // listed here.
    EXPECT_EQ(s->AsEntity(teacher, "/Group/ListMembership", json::object()).Data()["Groups"].size(), 0u);
    // The name is free again and the object went with the group.
    const std::string again2 = s->CreateGroup(teacher, "Class 3c (1111)");
    EXPECT_EQ(s->AsEntity(teacher, "/Object/GetObjects", {{"Entity", GroupKey(again2)}}).Data()["Objects"],
              json::object());
}

// ---------------------------------------------------------------------------------------------
// Rights: every group and object call, as each kind of caller.

enum Caller { Anonymous, Other, Applicant, Member, Admin };
// Indexed directly by a Caller value, so the names must stay in the order of the enumerators. That
// is also why the enum is unscoped.
constexpr const char* CALLER_NAMES[] = {"anonymous", "other", "applicant", "member", "admin"};

// The cast of the rights test. The four players live through the whole matrix, while `group` is
// replaced for every cell. It is filled by position in RightsMatrix, so reordering the fields
// would swap roles. `S` is not owned and must outlive the World.
struct World {
    TestServer* S;
    Player admin, member, applicant, other;
    std::string group;
    // Gives null for Anonymous, which has no player behind it, so callers must branch before
    // dereferencing. The pointers refer to this World's own fields.
    const Player* As(Caller c) const {
        switch (c) {
        case Other:
            return &other;
        case Applicant:
            return &applicant;
        case Member:
            return &member;
        case Admin:
            return &admin;
        default:
            return nullptr;
        }
    }
    // Everything a refused call might have changed, as the players themselves see it.
    json Snapshot() const {
        // Bodies are kept whole and compared as one array. The reads cover the group, its members,
        // applications and objects, the admin's own objects, and what `other` has joined or asked
        // for, because cases below aim at each of these. A case that writes elsewhere needs
        // another read here, or a change it makes would go unseen.
        auto g = GroupKey(group);
        return {S->AsEntity(admin, "/Group/GetGroup", {{"Group", g}}).Body,
                S->AsEntity(admin, "/Group/ListGroupMembers", {{"Group", g}}).Body,
                S->AsEntity(admin, "/Group/ListGroupApplications", {{"Group", g}}).Body,
                S->AsEntity(admin, "/Object/GetObjects", {{"Entity", g}}).Body,
                S->AsEntity(admin, "/Object/GetObjects", {{"Entity", admin.Key()}}).Body,
                S->AsEntity(other, "/Group/ListMembership", json::object()).Body,
                S->AsEntity(other, "/Group/ListMembershipOpportunities", json::object()).Body};
    }
};

// One call and who may make it. Body is a function because the group id differs in every cell. A
// caller not listed in Allowed must be refused, so an empty list means that nobody may make the
// call.
struct RightsCase {
    const char* Path;
    std::function<json(const World&)> Body;
    std::vector<Caller> Allowed;
};

// Runs 17 calls as each of five callers, 85 cells in all. A cell sets up a group with one admin,
// one member and one pending applicant, takes a snapshot, makes the call and checks the status.
// After a refusal the snapshot must come out the same.
TEST_P(Wire, RightsMatrix) {
    auto s = Start();
    World w{s.get(),
            s->Register("admin@r.test", "Admin A"),
            s->Register("member@r.test", "Member M"),
            s->Register("applicant@r.test", "Applicant P"),
            s->Register("other@r.test", "Other O"),
            ""};
    // An array holding one object, the form SetObjects expects. The two lambdas that use it
    // capture a copy.
    const json doc = {{{"ObjectName", "PD"}, {"EscapedDataObject", "{\"m\":[\"x\"],\"p\":[]}"}}};
    const std::vector<RightsCase> cases = {
        {"/Group/GetGroup",
         [](const World& w) {
             return json{{"Group", GroupKey(w.group)}};
         },
         {Other, Applicant, Member, Admin}},
        {"/Group/UpdateGroup",
         [](const World& w) {
             return json{{"Group", GroupKey(w.group)}, {"GroupName", "Renamed (0001)"}};
         },
         {Admin}},
        {"/Group/DeleteGroup",
         [](const World& w) {
             return json{{"Group", GroupKey(w.group)}};
         },
         {Admin}},
        {"/Group/ListGroupApplications",
         [](const World& w) {
             return json{{"Group", GroupKey(w.group)}};
         },
         {Admin}},
        {"/Group/AcceptGroupApplication",
         [](const World& w) {
             // The applicant is named in the body but is not on the allowed list: nobody may
             // accept their own application.
             return json{{"Group", GroupKey(w.group)}, {"Entity", w.applicant.Key()}};
         },
         {Admin}},
        {"/Group/RemoveGroupApplication",
         [](const World& w) {
             return json{{"Group", GroupKey(w.group)}, {"Entity", w.applicant.Key()}};
         },
         {Applicant, Admin}},
        {"/Group/ListGroupMembers",
         [](const World& w) {
             return json{{"Group", GroupKey(w.group)}};
         },
         {Member, Admin}},
        {"/Group/RemoveMembers",
         [](const World& w) {
             // The inner braces make a one-element array. nlohmann::json reads a brace list as an
             // object only when every element is a pair starting with a string, and Key() is
             // already an object.
             return json{{"Group", GroupKey(w.group)}, {"Members", {w.member.Key()}}};
         },
         {Member, Admin}},
        // Removing oneself: a member may leave; the last admin may not.
        {"/Group/RemoveMembers",
         [](const World& w) {
             // The group has just this one admin, so even the admin's own request is refused, with
             // the same 403 as everyone else's.
             return json{{"Group", GroupKey(w.group)}, {"Members", {w.admin.Key()}}};
         },
         {}},
        {"/Group/ApplyToGroup",
         [](const World& w) {
             // The body names `other`, so this and the next three cases test acting for someone
             // else: being admin of the group gives no right to apply, create or list in another
             // player's name.
             return json{{"Group", GroupKey(w.group)}, {"Entity", w.other.Key()}};
         },
         {Other}},
        {"/Group/CreateGroup",
         [](const World& w) {
             return json{{"GroupName", "New (0002)"}, {"Entity", w.other.Key()}};
         },
         {Other}},
        {"/Group/ListMembership",
         [](const World& w) {
             return json{{"Entity", w.other.Key()}};
         },
         {Other}},
        {"/Group/ListMembershipOpportunities",
         [](const World& w) {
             return json{{"Entity", w.other.Key()}};
         },
         {Other}},
        {"/Object/GetObjects",
         [](const World& w) {
             return json{{"Entity", GroupKey(w.group)}};
         },
         {Member, Admin}},
        {"/Object/SetObjects",
         [doc](const World& w) {
             // Together with the read case above this splits the rights on a group's objects:
             // members read, only admins write.
             return json{{"Entity", GroupKey(w.group)}, {"Objects", doc}};
         },
         {Admin}},
        {"/Object/GetObjects",
         [](const World& w) {
             // Here the objects belong to the admin as a player, not to the group. Sharing a group
             // with the owner gives no access to them, so the owner alone passes.
             return json{{"Entity", w.admin.Key()}};
         },
         {Admin}},
        {"/Object/SetObjects",
         [doc](const World& w) {
             return json{{"Entity", w.admin.Key()}, {"Objects", doc}};
         },
         {Admin}},
    };
    // Numbers the groups so that every name is new. Most cells leave their group behind, and a
    // repeated name would be refused by CreateGroup.
    int round = 0;
    for (const auto& c : cases) {
        for (Caller caller : {Anonymous, Other, Applicant, Member, Admin}) {
            // A fresh group for every cell, since allowed calls change it.
            w.group = s->CreateGroup(w.admin, "Group " + std::to_string(++round));
            s->Join(w.admin, w.member, w.group);
            // Applying comes before the snapshot so that the pending application is part of the
            // "before" state. `w.group` must be set by then as well, because the body is built
            // from it.
            ASSERT_EQ(s->AsEntity(w.applicant, "/Group/ApplyToGroup", {{"Group", GroupKey(w.group)}}).Http,
                      200);
            const json before = w.Snapshot();
            const json body = c.Body(w);
            // The anonymous call goes without a token header; As would give null for it.
            const Answer a =
                caller == Anonymous ? s->Call(c.Path, body) : s->AsEntity(*w.As(caller), c.Path, body);
            const bool allowed = std::find(c.Allowed.begin(), c.Allowed.end(), caller) != c.Allowed.end();
            // Names the call, body and caller in every failure of this cell; without it a failed
            // check would not tell which of the 85 it came from.
            SCOPED_TRACE(std::string(c.Path) + " " + body.dump() + " as " + CALLER_NAMES[caller]);
            if (allowed) {
                EXPECT_EQ(a.Http, 200) << a.Body;
            } else {
                // 401 means the server does not know who is asking, 403 that it knows and says no.
                // The error names must follow the same split.
                EXPECT_EQ(a.Http, caller == Anonymous ? 401 : 403) << a.Body;
                EXPECT_EQ(a.Error(), caller == Anonymous ? "EntityTokenMissing" : "NotAuthorized");
                EXPECT_EQ(w.Snapshot(), before) << "a refused call changed something";
            }
            // Clean up groups the cell created, so name clashes cannot hide a fault.
            if (std::string(c.Path) == "/Group/CreateGroup" && a.Http == 200)
                s->AsEntity(w.other, "/Group/DeleteGroup", {{"Group", a.Data()["Group"]}});
        }
    }
}

TEST_P(Wire, SessionCallsNeedATicket) {
    auto s = Start();
    Player p = s->Register("p@t.test", "Pat");
    for (const char* path : {"/Client/GetPlayerProfile", "/Client/UpdateUserTitleDisplayName",
                             "/Client/GetPlayerCombinedInfo"}) {
        SCOPED_TRACE(path);
        // One body serves all three paths: DisplayName is for the rename, InfoRequestParameters
        // for the combined info. Both are filled in validly, so the ticket is what the calls are
        // refused for.
        json body = {{"DisplayName", "Changed"}, {"InfoRequestParameters", {{"GetUserAccountInfo", true}}}};
        EXPECT_EQ(s->Call(path, body).Error(), "NotAuthenticated");
        EXPECT_EQ(s->Call(path, body, {{"X-Authorization", "forged"}}).Http, 401);
        // An entity token is not a session ticket.
        EXPECT_EQ(s->Call(path, body, {{"X-Authorization", p.EntityToken}}).Http, 401);
    }
    EXPECT_EQ(s->Call("/Client/GetPlayerProfile", json::object(), {{"X-Authentication", p.Ticket}}).Http, 200)
        << "the older header name is accepted";
    // With no PlayFabId the answer is about the caller, and one's own account info does include
    // the e-mail address, unlike the view of another player in ClassroomFlow.
    auto self =
        s->AsSession(p, "/Client/GetPlayerCombinedInfo",
                     {{"InfoRequestParameters", {{"GetUserAccountInfo", true}, {"GetPlayerProfile", true}}}});
    EXPECT_EQ(self.Data()["InfoResultPayload"]["AccountInfo"]["PrivateInfo"]["Email"], "p@t.test");
    EXPECT_EQ(self.Data()["InfoResultPayload"]["AccountInfo"]["TitleInfo"]["TitlePlayerAccount"]["Id"],
              p.EntityId);
    // The loop above tried to rename the player to "Changed" three times. The old name here shows
    // that no refused call got through.
    EXPECT_EQ(self.Data()["InfoResultPayload"]["PlayerProfile"]["DisplayName"], "Pat");
}

TEST_P(Wire, DisplayNames) {
    auto s = Start();
    Player a = s->Register("a@t.test", "Alice");
    Player b = s->Register("b@t.test", "Bobby");
    // Every row renames Bobby, in this order. Two characters are too few and 36 too many; "alice"
    // clashes with Alice because case is ignored; one's own present name is allowed; letters and
    // signs outside ASCII are accepted. Error is read only for rows that expect a failure.
    struct Case {
        const char* Name;
        int Http;
        const char* Error;
    } cases[] = {{"Al", 400, "InvalidParams"},
                 {"A name far longer than 25 characters", 400, "InvalidParams"},
                 {"alice", 400, "NameNotAvailable"},
                 {"Bobby", 200, ""},
                 {"Börje ✓", 200, ""}};
    for (const auto& c : cases) {
        auto r = s->AsSession(b, "/Client/UpdateUserTitleDisplayName", {{"DisplayName", c.Name}});
        EXPECT_EQ(r.Http, c.Http) << c.Name << " " << r.Body;
        if (c.Http == 200) {
            // The name comes back exactly as sent, including the characters that take several
            // bytes in UTF-8.
            EXPECT_EQ(r.Data()["DisplayName"], c.Name);
        } else {
            EXPECT_EQ(r.Error(), c.Error) << c.Name;
        }
    }
    EXPECT_EQ(s->AsSession(a, "/Client/GetPlayerProfile", {{"PlayFabId", b.PlayFabId}})
                  .Data()["PlayerProfile"]["DisplayName"],
              "Börje ✓");
}

TEST_P(Wire, Registration) {
    auto s = Start();
    s->Register("taken@t.test", "Taken Name");
    // Change is laid over a request that would otherwise succeed, so each row has a single fault.
    // Five password characters are too few and 101 too many. The long address has 257 characters.
    // TAKEN@ and "taken name" differ from the existing account only in case.
    struct Case {
        json Change;
        const char* Error;
    } cases[] = {
        {{{"Password", "12345"}}, "InvalidPassword"},
        {{{"Password", std::string(101, 'x')}}, "InvalidPassword"},
        {{{"Email", "not-an-address"}}, "InvalidEmailAddress"},
        {{{"Email", std::string(250, 'a') + "@x.test"}}, "InvalidEmailAddress"},
        {{{"Email", "TAKEN@t.test"}}, "EmailAddressNotAvailable"},
        {{{"DisplayName", "taken name"}}, "NameNotAvailable"},
        {{{"TitleId", "OTHER"}}, "InvalidTitleId"},
        {{{"RequireBothUsernameAndEmail", nullptr}}, "InvalidParams"}, // defaults to true: Username missing
        {{{"Email", 5}}, "InvalidParams"},
    };
    for (const auto& c : cases) {
        // RequireBothUsernameAndEmail must be false here because the body has no Username. The row
        // that sets it to null falls back to the default and fails for that reason.
        json body = {{"TitleId", s->TitleId()},
                     {"Email", "new@t.test"},
                     {"Password", "secret12"},
                     {"DisplayName", "New Name"},
                     {"RequireBothUsernameAndEmail", false}};
        for (auto& [k, v] : c.Change.items())
            body[k] = v;
        auto r = s->Call("/Client/RegisterPlayFabUser", body);
        EXPECT_EQ(r.Http, 400) << c.Change;
        EXPECT_EQ(r.Error(), c.Error) << c.Change << " " << r.Body;
    }
    // Nothing above created an account.
    EXPECT_EQ(s->Login("new@t.test", "secret12").Error(), "InvalidEmailOrPassword");
}

TEST_P(Wire, SignInNeverTellsWhichAccountsExist) {
    // Lowered to three so that a few calls reach the limit.
    auto s = Start([](auto& o) { o.Limit.FailedLoginsPerWindow = 3; });
    s->Register("real@t.test", "Real One");
    auto wrong = s->Login("real@t.test", "wrong-password");
    auto unknown = s->Login("nobody@t.test", "wrong-password");
    EXPECT_EQ(wrong.Http, unknown.Http);
    // The bodies are compared whole: any difference in text or code between a wrong password and
    // an unknown address would reveal which addresses have accounts.
    EXPECT_EQ(wrong.Body, unknown.Body);
    EXPECT_EQ(wrong.Error(), "InvalidEmailOrPassword");

    // Two more failures reach the limit of three; then even the right password waits.
    s->Login("real@t.test", "wrong-password");
    s->Login("real@t.test", "wrong-password");
    // Sent through Raw because Answer keeps only the status and body, and the Retry-After header
    // is needed as well. stoi throws on an absent or non-numeric header, which gtest reports as a
    // failure.
    auto locked =
        s->Raw("/Client/LoginWithEmailAddress",
               json{{"TitleId", s->TitleId()}, {"Email", "real@t.test"}, {"Password", "secret12"}}.dump(),
               "application/json");
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->status, 429);
    EXPECT_EQ(json::parse(locked->body)["error"], "FailedLoginAttemptRateLimitExceeded");
    EXPECT_GT(std::stoi(locked->get_header_value("Retry-After")), 0);
    // Other accounts are not affected.
    s->Register("second@t.test", "Second One");
    // The same client signs in to a second account without trouble, so the limit goes by account
    // and not by where the request comes from.
    EXPECT_EQ(s->Login("second@t.test", "secret12").Http, 200);
}

// Sixty wrong passwords at once, with enough workers that they really run side by side: the
// limit is checked where the attempt is counted, so no more than the limit reach the password.
TEST_P(Wire, ConcurrentWrongPasswordsStopAtTheFailedSignInLimit) {
    auto s = Start([](auto& o) {
        // More workers than the 60 attempts, so no request has to wait for another to finish
        // before it is handled.
        o.Threads = 64;
        // The per-client limit must stay out of the way here. A request it refused would carry a
        // different error code and fall into neither count below.
        o.Limit.UnauthenticatedRequestsPerMinute = 0;
    });
    s->Register("target@t.test", "Target");
    constexpr int ATTEMPTS = 60;
    std::vector<std::thread> threads;
    // Sized up front so that each thread writes only its own slot and no lock is needed. A slot
    // stays 0 when no answer came, which matches neither count and makes the sum below fall short.
    std::vector<int> http(ATTEMPTS, 0), code(ATTEMPTS, 0);
    const std::string body =
        json{{"TitleId", s->TitleId()}, {"Email", "target@t.test"}, {"Password", "wrong-password"}}.dump();
    // `i` is captured by value because the loop moves on while the threads run. The rest is
    // captured by reference, which holds because every thread is joined before those variables go.
    for (int i = 0; i < ATTEMPTS; ++i)
        threads.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", s->Port());
            c.set_read_timeout(std::chrono::seconds(15));
            if (auto r = c.Post("/Client/LoginWithEmailAddress", body, "application/json")) {
                http[i] = r->status;
                code[i] = json::parse(r->body).value("errorCode", 0);
            }
        });
    // The results may be read only after all threads are joined; that is what makes their writes
    // visible here.
    for (auto& t : threads)
        t.join();
    int verified = 0, limited = 0;
    for (int i = 0; i < ATTEMPTS; ++i) {
        // Each comparison adds 0 or 1. A 400 with code 1142 counts as an attempt whose password
        // was checked, a 429 with code 1356 as one stopped by the sign-in limit.
        verified += http[i] == 400 && code[i] == 1142;
        limited += http[i] == 429 && code[i] == 1356;
    }
    // This test does not set the limit itself, so ten comes from the options it starts with. If
    // that value changes, this number and the ten rounds in ServersShareOneDatabase must change
    // with it.
    EXPECT_EQ(verified, 10); // all sixty fall in one window, so exactly the first ten are counted
    // Every attempt must end in one of the two ways; a lost connection or a server error shows up
    // here.
    EXPECT_EQ(verified + limited, ATTEMPTS);
    // The right password is now refused too, until the window passes.
    EXPECT_EQ(s->Login("target@t.test", "secret12").Http, 429);
}

TEST_P(Wire, UnauthenticatedCallsAreThrottledPerClient) {
    // The address belongs to no account, yet the call answers 200 as it would for a known one, so
    // counting 200s counts the calls that were let through.
    auto s = Start([](auto& o) { o.Limit.UnauthenticatedRequestsPerMinute = 4; });
    const json body = {{"TitleId", "TESTTITLE"}, {"Email", "x@t.test"}};
    int ok = 0;
    Answer last;
    for (int i = 0; i < 6; ++i) {
        last = s->Call("/Client/SendAccountRecoveryEmail", body);
        ok += last.Http == 200;
    }
    // Unless the minute turned over during the loop, exactly four got through.
    EXPECT_GE(ok, 4);
    EXPECT_LE(ok, 5);
    EXPECT_EQ(last.Http, 429);
    EXPECT_EQ(last.Error(), "APIClientRequestRateLimitExceeded");
    // The wait is given in the body too, so a client need not read headers to learn when to retry.
    EXPECT_GT(last.Body["retryAfterSeconds"].get<int>(), 0);
}

TEST_P(Wire, TokensExpireAndForgedOnesAreRefused) {
    // One second is long enough for the calls before the sleep and short enough to wait out; the
    // sleep overshoots it by 300 ms.
    auto s = Start([](auto& o) { o.TokenLifetime = std::chrono::seconds(1); });
    Player p = s->Register("p@t.test", "Pat");
    EXPECT_EQ(s->AsEntity(p, "/Group/ListMembership", json::object()).Http, 200);
    EXPECT_EQ(s->Call("/Group/ListMembership", json::object(), {{"X-EntityToken", "forged-token"}}).Error(),
              "EntityTokenInvalid");
    EXPECT_EQ(s->Call("/Group/ListMembership", json::object(), {{"X-EntityToken", p.Ticket}}).Error(),
              "EntityTokenInvalid")
        << "a session ticket is not an entity token";
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    // This token was accepted just before, so the server may hold it in memory. Expiry has to be
    // checked there as well as in the database.
    auto expired = s->AsEntity(p, "/Group/ListMembership", json::object());
    EXPECT_EQ(expired.Http, 401);
    EXPECT_EQ(expired.Error(), "EntityTokenExpired");
    // The two kinds report expiry differently: an entity token has its own error, while an old
    // session ticket is answered like a missing one.
    EXPECT_EQ(s->AsSession(p, "/Client/GetPlayerProfile", json::object()).Error(), "NotAuthenticated");
}

TEST_P(Wire, ObjectsLimitsVersionsAndAtomicity) {
    auto s = Start();
    Player p = s->Register("p@t.test", "Pat");
    // `extra` is merged into the top level of the request, beside Entity and Objects; it is how
    // ExpectedProfileVersion gets in.
    auto set = [&](json objects, json extra = json::object()) {
        json body = {{"Entity", p.Key()}, {"Objects", objects}};
        for (auto& [k, v] : extra.items())
            body[k] = v;
        return s->AsEntity(p, "/Object/SetObjects", body);
    };
    auto get = [&] { return s->AsEntity(p, "/Object/GetObjects", {{"Entity", p.Key()}}); };

    auto first =
        set({{{"ObjectName", "a"}, {"DataObject", {{"x", 1}}}}, {{"ObjectName", "b"}, {"DataObject", 2}}});
    ASSERT_EQ(first.Http, 200) << first.Body;
    // Two objects were written but the version rises by one: it counts batches that changed
    // something, not objects.
    EXPECT_EQ(first.Data()["ProfileVersion"], 1);
    EXPECT_EQ(get().Data()["Objects"]["a"]["DataObject"], json({{"x", 1}}));

    // The same values again change nothing and leave the version.
    auto same = set({{{"ObjectName", "a"}, {"DataObject", {{"x", 1}}}}});
    EXPECT_EQ(same.Data()["SetResults"][0]["SetResult"], "None");
    EXPECT_EQ(same.Data()["ProfileVersion"], 1);

    // A batch that would make four objects fails whole: "a" keeps its value.
    auto tooMany = set({{{"ObjectName", "a"}, {"DataObject", 9}},
                        {{"ObjectName", "c"}, {"DataObject", 3}},
                        {{"ObjectName", "d"}, {"DataObject", 4}}});
    EXPECT_EQ(tooMany.Error(), "DataLengthExceeded");
    // "a" stood first in the refused batch, so had the items been applied one by one it would now
    // be 9. Its old value and the version of 1 show that nothing was kept.
    EXPECT_EQ(get().Data()["Objects"]["a"]["DataObject"], json({{"x", 1}}));
    EXPECT_EQ(get().Data()["ProfileVersion"], 1);

    // 65,536 letters and the two quotes make a value of 65,538 bytes, in a request that is still
    // small enough to be read.
    auto big = set({{{"ObjectName", "c"}, {"EscapedDataObject", "\"" + std::string(64 * 1024, 'x') + "\""}}});
    EXPECT_EQ(big.Error(), "DataLengthExceeded");

    // The version is 1, so expecting 0 is refused and writes nothing. That is why the same write
    // with 1 succeeds next and moves the version to 2.
    EXPECT_EQ(set({{{"ObjectName", "a"}, {"DataObject", 5}}}, {{"ExpectedProfileVersion", 0}}).Error(),
              "EntityProfileVersionMismatch");
    auto matched = set({{{"ObjectName", "a"}, {"DataObject", 5}}}, {{"ExpectedProfileVersion", 1}});
    EXPECT_EQ(matched.Data()["ProfileVersion"], 2);
    auto removed =
        set({{{"ObjectName", "b"}, {"DeleteObject", true}}, {{"ObjectName", "zz"}, {"DeleteObject", true}}});
    EXPECT_EQ(removed.Data()["SetResults"][0]["SetResult"], "Deleted");
    // Deleting an object that does not exist is no error. The batch still counts as a change
    // because "b" went, which brings the version to 3.
    EXPECT_EQ(removed.Data()["SetResults"][1]["SetResult"], "None");
    EXPECT_EQ(get().Data()["Objects"].size(), 1u);

    // One fault each: a name with a space and a sign, a value given in both forms, text that is
    // not JSON, and the same name twice in one batch.
    for (json bad :
         {json{{{"ObjectName", "bad name!"}, {"DataObject", 1}}},
          json{{{"ObjectName", "a"}, {"DataObject", 1}, {"EscapedDataObject", "1"}}},
          json{{{"ObjectName", "a"}, {"EscapedDataObject", "{not json"}}},
          json{{{"ObjectName", "a"}, {"DataObject", 1}}, {{"ObjectName", "a"}, {"DataObject", 2}}}}) {
        EXPECT_EQ(set(bad).Error(), "InvalidParams") << bad;
    }
    // Still 3 after the first write, the matched write and the deletion: none of the refused
    // batches moved it.
    EXPECT_EQ(get().Data()["ProfileVersion"], 3);
}

TEST_P(Wire, AccountRecoveryByOutbox) {
    auto s = Start();
    Player p = s->Register("forgot@t.test", "Forgetful");
    // Unknown and known addresses get the same answer; only the known one gets mail.
    auto unknown =
        s->Call("/Client/SendAccountRecoveryEmail", {{"TitleId", s->TitleId()}, {"Email", "none@t.test"}});
    auto known =
        s->Call("/Client/SendAccountRecoveryEmail", {{"TitleId", s->TitleId()}, {"Email", "Forgot@t.test"}});
    EXPECT_EQ(unknown.Body, known.Body);
    EXPECT_EQ(
        s->Call("/Client/SendAccountRecoveryEmail", {{"TitleId", s->TitleId()}, {"Email", "bad"}}).Error(),
        "InvalidEmailAddress");
    const std::string mail = WaitForMail(s->Outbox());
    ASSERT_FALSE(mail.empty());
    // The request spelled the address "Forgot@"; the mail goes to the address as registered.
    EXPECT_NE(mail.find("To: forgot@t.test"), std::string::npos);
    const std::string link = ResetLinkIn(mail);
    ASSERT_FALSE(link.empty()) << mail;
    // Drops scheme and host, so that the request goes to this test's client whatever address the
    // mail names. For ".../Account/ResetPassword?token=abc" the path starts at "/Account" and the
    // token is "abc", 6 being the length of "token=". The token has to be the last parameter.
    const std::string path = link.substr(link.find("/Account"));
    const std::string token = link.substr(link.find("token=") + 6);

    // Opening the page must not use up the token, since the form is posted with it afterwards.
    auto page = s->Http().Get(path.c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("name=\"password\""), std::string::npos);
    // The token is part of this page's address. Without this header a browser could pass that
    // address on in the Referer of a later request.
    EXPECT_EQ(page->get_header_value("Referrer-Policy"), "no-referrer");

    httplib::Params mismatch{{"token", token}, {"password", "newsecret"}, {"confirm", "other"}};
    // A mistyped confirmation is refused before the token is spent; the next post uses the same
    // token and succeeds.
    EXPECT_EQ(s->Http().Post("/Account/ResetPassword", mismatch)->status, 400);
    httplib::Params form{{"token", token}, {"password", "newsecret"}, {"confirm", "newsecret"}};
    auto done = s->Http().Post("/Account/ResetPassword", form);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 200) << done->body;

    EXPECT_EQ(s->Login("forgot@t.test", "newsecret").Http, 200);
    EXPECT_EQ(s->Login("forgot@t.test", "secret12").Error(), "InvalidEmailOrPassword");
    EXPECT_EQ(s->AsSession(p, "/Client/GetPlayerProfile", json::object()).Http, 401) << "old sessions end";
    // Single use.
    auto reused = s->Http().Post(
        "/Account/ResetPassword",
        httplib::Params{{"token", token}, {"password", "third-one"}, {"confirm", "third-one"}});
    EXPECT_EQ(reused->status, 400);
    EXPECT_NE(reused->body.find("cannot be used"), std::string::npos);
    // The refused second use must not have set "third-one": the password from the first reset
    // still works.
    EXPECT_EQ(s->Login("forgot@t.test", "newsecret").Http, 200);
    // A bad token is already refused when the page is opened, not only when the form is sent.
    EXPECT_EQ(s->Http().Get("/Account/ResetPassword?token=forged")->status, 400);
}

TEST_P(Wire, GroupRules) {
    auto s = Start();
    Player t = s->Register("t@t.test", "Teacher");
    Player u = s->Register("u@t.test", "Student");
    const std::string g = s->CreateGroup(t, "Physics (1234)");
    // Names are unique across all players, not per owner: the second player has no group yet and
    // is still refused.
    EXPECT_EQ(s->AsEntity(u, "/Group/CreateGroup", {{"GroupName", "Physics (1234)"}}).Error(),
              "GroupNameNotAvailable");
    // Ten characters from the id alphabet, so the id is well formed and the error is about the
    // group not existing.
    EXPECT_EQ(s->AsEntity(u, "/Group/ApplyToGroup", {{"Group", GroupKey("0000000000")}}).Error(),
              "ProfileDoesNotExist");
    EXPECT_EQ(s->AsEntity(t, "/Group/ApplyToGroup", {{"Group", GroupKey(g)}}).Error(),
              "EntityIsAlreadyMember");
    EXPECT_EQ(s->AsEntity(t, "/Group/AcceptGroupApplication", {{"Group", GroupKey(g)}, {"Entity", u.Key()}})
                  .Error(),
              "GroupApplicationNotFound");
    EXPECT_EQ(
        s->AsEntity(t, "/Group/UpdateGroup", {{"Group", GroupKey(g)}, {"AdminRoleId", "owners"}}).Error(),
        "RoleDoesNotExist");
    EXPECT_EQ(s->AsEntity(t, "/Group/RemoveMembers",
                          {{"Group", GroupKey(g)}, {"Members", {u.Key()}}, {"RoleId", "x"}})
                  .Error(),
              "RoleDoesNotExist");
    // Read first so that v + 5 differs from the current version whatever that is.
    auto v = s->AsEntity(t, "/Group/GetGroup", {{"Group", GroupKey(g)}}).Data()["ProfileVersion"].get<int>();
    EXPECT_EQ(s->AsEntity(t, "/Group/UpdateGroup",
                          {{"Group", GroupKey(g)}, {"GroupName", "X (1)"}, {"ExpectedProfileVersion", v + 5}})
                  .Error(),
              "EntityProfileVersionMismatch");
    // GetGroup also finds a group by name. That the old name still leads to it shows that the
    // refused rename above changed nothing.
    EXPECT_EQ(s->AsEntity(t, "/Group/GetGroup", {{"GroupName", "Physics (1234)"}}).Data()["Group"]["Id"], g);
    s->Join(t, u, g);
    EXPECT_EQ(s->AsEntity(u, "/Group/ApplyToGroup", {{"Group", GroupKey(g)}}).Error(),
              "EntityIsAlreadyMember");
}

TEST_P(Wire, RemoteConfigFetch) {
    // The file is written inside the hook so that it exists before the setting names it. The
    // temporary stream closes at the end of its statement, so the text is on disk by then.
    auto s = Start([](auto& o) {
        const auto path = std::filesystem::temp_directory_path() / "orvana-remote-config-test.json";
        std::ofstream(path)
            << R"({"ShowIntro": true, "Speed": {"Type": "float", "Value": 1.5}, "Level": 3, "Greeting": "hi"})";
        o.RemoteConfigFile = path.string();
    });
    auto r = s->Call("/RemoteConfig/Fetch",
                     {{"TitleId", s->TitleId()}, {"User", json::object()}, {"App", json::object()}});
    ASSERT_EQ(r.Http, 200) << r.Body;
    EXPECT_EQ(r.Data()["Status"], "Success");
    // A bare value in the file gets its type from its JSON kind: true becomes bool, 3 int, "hi"
    // string. An entry that already has Type and Value, such as Speed, passes through as written.
    EXPECT_EQ(r.Data()["Config"]["ShowIntro"], json({{"Type", "bool"}, {"Value", true}}));
    EXPECT_EQ(r.Data()["Config"]["Speed"], json({{"Type", "float"}, {"Value", 1.5}}));
    EXPECT_EQ(r.Data()["Config"]["Level"], json({{"Type", "int"}, {"Value", 3}}));
    EXPECT_EQ(r.Data()["Config"]["Greeting"], json({{"Type", "string"}, {"Value", "hi"}}));
    EXPECT_EQ(s->Call("/RemoteConfig/Fetch", {{"TitleId", "OTHER"}}).Error(), "InvalidTitleId");
}

// ---------------------------------------------------------------------------------------------
// Input the server must refuse without falling over.

TEST_P(Wire, BadInput) {
    auto s = Start();
    Player p = s->Register("p@t.test", "Pat");
    const httplib::Headers entity = {{"X-EntityToken", p.EntityToken}};
    // Body is raw text because many rows are not valid JSON. Signed rows send a valid token, so
    // the input is the only reason left to refuse them. DetailField is null where the fault lies
    // in the request as a whole and no field is to blame.
    struct Case {
        const char* Path;
        std::string Body;
        const char* ContentType;
        bool Signed;
        int Http;
        const char* Error;
        const char* DetailField; // errorDetails must name this field
    };
    // 200,000 bytes of correctly closed brackets: small enough not to draw the 413 of the 300 KiB
    // row, but deep enough to exhaust the stack of code that recurses once per level.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::vector<Case> cases = {
        {"/Group/ListMembership", "{not json", "application/json", true, 400, "InvalidParams", nullptr},
        {"/Group/ListMembership", "[1,2]", "application/json", true, 400, "InvalidParams", nullptr},
        {"/Group/ListMembership", "\"text\"", "application/json", true, 400, "InvalidParams", nullptr},
        {"/Group/ListMembership", deep, "application/json", true, 400, "InvalidParams", nullptr},
        {"/Group/ListMembership", "{}", "text/plain", true, 400, "InvalidContentType", nullptr},
        {"/Group/ListMembership", "{}", "application/jsonp", true, 400, "InvalidContentType", nullptr},
        {"/Group/ListMembership", std::string(300 * 1024, ' '), "application/json", true, 413,
         "InvalidParams", nullptr},
        {"/Group/NoSuchCall", "{}", "application/json", true, 404, "InvalidAPIEndpoint", nullptr},
        {"/Group/CreateGroup", R"({"GroupName": 7})", "application/json", true, 400, "InvalidParams",
         "GroupName"},
        {"/Group/CreateGroup", R"({"GroupName": ""})", "application/json", true, 400, "InvalidParams",
         "GroupName"},
        {"/Group/CreateGroup", R"({"GroupName": "a\u0000b"})", "application/json", true, 400, "InvalidParams",
         "GroupName"},
        {"/Group/GetGroup", R"({"Group": "ABC"})", "application/json", true, 400, "InvalidParams", "Group"},
        {"/Group/GetGroup", R"({"Group": {"Id": 5}})", "application/json", true, 400, "InvalidParams",
         "Group"},
        {"/Group/GetGroup", R"({"Group": {"Id": "X", "Type": "title"}})", "application/json", true, 400,
         "InvalidParams", "Group"},
        {"/Group/RemoveMembers", R"({"Group": {"Id": "X"}, "Members": {}})", "application/json", true, 400,
         "InvalidParams", "Members"},
        {"/Object/SetObjects", R"({"Entity": {"Id": "X", "Type": "title_player_account"}, "Objects": 3})",
         "application/json", true, 400, "InvalidParams", "Objects"},
        {"/Object/SetObjects", R"({"Entity": {"Id": "X"}, "Objects": [], "ExpectedProfileVersion": "1"})",
         "application/json", true, 400, "InvalidParams", "ExpectedProfileVersion"},
        {"/Object/GetObjects", R"({"Entity": {"Id": "X", "Type": "group"}, "EscapeObject": "yes"})",
         "application/json", true, 400, "InvalidParams", "EscapeObject"},
        {"/Client/LoginWithEmailAddress", R"({"Email": ["a"], "Password": "x", "TitleId": "TESTTITLE"})",
         "application/json", false, 400, "InvalidParams", "Email"},
        {"/Client/LoginWithEmailAddress", R"({"Email": "a@b.test", "Password": "secret12"})",
         "application/json", false, 400, "InvalidParams", "TitleId"},
        {"/Client/LoginWithEmailAddress", "{\"Email\": \"\xff\xfe\"}", "application/json", false, 400,
         "InvalidParams", nullptr},
    };
    for (const auto& c : cases) {
        auto res = s->Raw(c.Path, c.Body, c.ContentType, c.Signed ? entity : httplib::Headers{});
        // Cut to 80 characters, as some bodies run to hundreds of kilobytes.
        SCOPED_TRACE(std::string(c.Path) + " " + c.Body.substr(0, 80));
        // No result means that the connection broke, which is how a crash of the server would
        // show.
        ASSERT_TRUE(res) << "no answer";
        EXPECT_EQ(res->status, c.Http) << res->body;
        // With exceptions off, unreadable text gives a discarded value that is not an object, so
        // the next check prints the body in place of a parse error. Even refusals must be answered
        // in JSON.
        auto body = json::parse(res->body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << res->body;
        EXPECT_EQ(body["error"], c.Error);
        if (c.DetailField) {
            EXPECT_TRUE(body["errorDetails"].contains(c.DetailField)) << res->body;
        }
    }
    auto get = s->Http().Get("/Group/ListMembership");
    ASSERT_TRUE(get);
    // The path exists but takes only POST, so this is 405 and not the 404 of an unknown call.
    EXPECT_EQ(get->status, 405);
    // Still serving.
    EXPECT_EQ(s->AsEntity(p, "/Group/ListMembership", json::object()).Http, 200);
}

// Two servers on one database: nothing one of them answers depends on its own memory. (Meant
// for PostgreSQL; two servers on one SQLite file in WAL mode work as well.)
TEST_P(Wire, ServersShareOneDatabase) {
    auto a = Start();
    // Declared after `a` and so destroyed before it: the sibling works on storage that belongs to
    // `a`.
    auto b = a->StartSibling();
    httplib::Client toB("127.0.0.1", b->Port());
    // Returns the whole answer, or null when none came. Reading "code" from that null gives null
    // again, so the checks below fail without a crash.
    auto callB = [&](const std::string& path, const json& body, const httplib::Headers& h) {
        auto r = toB.Post(path.c_str(), h, body.dump(), "application/json");
        return r ? json::parse(r->body) : json();
    };
    Player t = a->Register("t@share.test", "Teacher");
    auto login = callB("/Client/LoginWithEmailAddress",
                       {{"TitleId", a->TitleId()}, {"Email", "t@share.test"}, {"Password", "secret12"}}, {});
    ASSERT_EQ(login["code"], 200) << login;
    // Issued by B, while `t` keeps the token from registering on A. Both are used below, each on
    // the server or data of the other.
    const std::string tokenB = login["data"]["EntityToken"]["EntityToken"];
    auto created = callB("/Group/CreateGroup", {{"GroupName", "Shared (0001)"}}, {{"X-EntityToken", tokenB}});
    ASSERT_EQ(created["code"], 200) << created;
    const std::string gid = created["data"]["Group"]["Id"];
    // A's token works on B and B's group is known to A.
    ASSERT_EQ(
        a->AsEntity(t, "/Object/SetObjects",
                    {{"Entity", GroupKey(gid)}, {"Objects", {{{"ObjectName", "PD"}, {"DataObject", 1}}}}})
            .Http,
        200);
    auto got = callB("/Object/GetObjects", {{"Entity", GroupKey(gid)}}, {{"X-EntityToken", t.EntityToken}});
    EXPECT_EQ(got["data"]["Objects"]["PD"]["DataObject"], 1) << got;
    // Failed sign-ins count across servers.
    for (int i = 0; i < 10; ++i) {
        // Even rounds go to B and odd ones to A, so each server sees just five failures. The 429
        // that follows can come only from a count they share.
        if (i % 2)
            a->Login("t@share.test", "wrong-one");
        else
            callB("/Client/LoginWithEmailAddress",
                  {{"TitleId", a->TitleId()}, {"Email", "t@share.test"}, {"Password", "wrong-one"}}, {});
    }
    EXPECT_EQ(a->Login("t@share.test", "secret12").Http, 429);
    b->Stop();
}

// Servers check tokens from memory; a revoked token must still be refused on the revoking server
// at once and on every other server on the same database shortly after.
TEST_P(Wire, RevokedTokensAreRefusedOnEveryServer) {
    auto a = Start();
    auto b = a->StartSibling();
    httplib::Client toB("127.0.0.1", b->Port());
    Player p = a->Register("revoked@t.test", "Revoked");
    const json get = {{"Entity", p.Key()}};
    // Gives 0 when no answer came. That ends the wait loop below and then fails the check for 401,
    // so a dead server is not mistaken for a refusal.
    auto onB = [&] {
        auto r = toB.Post("/Object/GetObjects", {{"X-EntityToken", p.EntityToken}}, get.dump(),
                          "application/json");
        return r ? r->status : 0;
    };
    for (int i = 0; i < 3; ++i) { // the second and later calls come from each server's cache
        ASSERT_EQ(a->AsEntity(p, "/Object/GetObjects", get).Http, 200);
        ASSERT_EQ(a->AsSession(p, "/Client/GetPlayerProfile", json::object()).Http, 200);
        ASSERT_EQ(onB(), 200);
    }

    // The password reset is what revokes the tokens, and it runs on A alone; B is never told
    // directly.
    a->Call("/Client/SendAccountRecoveryEmail", {{"TitleId", a->TitleId()}, {"Email", p.Email}});
    const std::string link = ResetLinkIn(WaitForMail(a->Outbox()));
    ASSERT_FALSE(link.empty());
    httplib::Params form{
        {"token", link.substr(link.find("token=") + 6)}, {"password", "newsecret"}, {"confirm", "newsecret"}};
    ASSERT_EQ(a->Http().Post("/Account/ResetPassword", form)->status, 200);

    // No waiting here: the server that did the reset must refuse at once, although it had the
    // token in its cache a moment ago.
    EXPECT_EQ(a->AsEntity(p, "/Object/GetObjects", get).Error(), "EntityTokenInvalid");
    EXPECT_EQ(a->AsSession(p, "/Client/GetPlayerProfile", json::object()).Http, 401);
    // B may keep accepting the token until it notices the change in the database, so the test asks
    // every 20 ms and stops at the first other status. Ten seconds is the outer bound;
    // steady_clock keeps it unaffected by changes of the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = onB();
    while (status == 200 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        status = onB();
    }
    EXPECT_EQ(status, 401) << "the other server still takes the revoked token";
    b->Stop();
}

// Both values are always registered, so without a PostgreSQL address those runs appear as skipped
// instead of vanishing from the report. A new backend has to be added here and in Name, which
// calls anything but Sqlite "Postgres".
INSTANTIATE_TEST_SUITE_P(Backends, Wire, ::testing::Values(Backend::Sqlite, Backend::Postgres), Name);

} // namespace
