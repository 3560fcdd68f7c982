// Requests as they reach the backend (paths, headers, bodies) and results as the application
// reads them.

#include "FakeBackend.h"

#include <PlayFab/PlayFabClientAPI.h>
#include <PlayFab/PlayFabSettings.h>

#include <gtest/gtest.h>

namespace PlayFabTest {
namespace {

using namespace PlayFab;
using namespace PlayFab::ClientModels;
using namespace PlayFab::GroupsModels;
using namespace PlayFab::DataModels;

const json LOGIN_DATA = json::parse(R"({
  "SessionTicket": "TICKET-1", "PlayFabId": "50DF92E291CCD4C3", "NewlyCreated": false,
  "LastLoginTime": "0001-01-01T00:00:00Z",
  "EntityToken": {"EntityToken": "ENTITY-TOKEN-1", "TokenExpiration": "2030-01-02T03:04:05Z",
                  "Entity": {"Id": "A1B2C3D4E5F60718", "Type": "title_player_account",
                             "IsTitlePlayer": true}},
  "InfoResultPayload": {
    "AccountInfo": {"PlayFabId": "50DF92E291CCD4C3", "Created": "2013-04-07T09:04:28Z",
      "PrivateInfo": {"Email": "teacher@school.example"},
      "TitleInfo": {"DisplayName": "Ms Brown", "isBanned": false, "Origination": "Organic",
                    "Created": "2014-01-08T11:03:18Z",
                    "TitlePlayerAccount": {"Id": "A1B2C3D4E5F60718", "Type": "title_player_account"}},
      "FacebookInfo": {"FacebookId": "ignored"}},
    "PlayerProfile": {"PlayerId": "50DF92E291CCD4C3", "DisplayName": "Ms Brown",
                      "ContactEmailAddresses": [{"EmailAddress": "teacher@school.example"}],
                      "LinkedAccounts": [{"Platform": "Custom"}], "TotalValueToDateInUSD": 0},
    "UserDataVersion": 12, "UserReadOnlyDataVersion": 0,
    "FutureBlock": {"deep": [1, 2, 3]}},
  "TreatmentAssignment": {"Variants": [], "Variables": []}
})");

class CallsTest : public ::testing::Test {
protected:
    FakeBackend backend;
    PlayFabClient client{SettingsFor(backend)};

    void SignIn() {
        backend.AnswerData("/Client/LoginWithEmailAddress", LOGIN_DATA);
        const auto login = Await<LoginResult>(client, [&](auto ok, auto err) {
            client.LoginWithEmailAddress({.Email = "teacher@school.example", .Password = "secret1"}, ok, err);
        });
        ASSERT_TRUE(login.Value);
    }
};

TEST_F(CallsTest, SignInSendsTheCommonHeadersAndMapsTheLoginResult) {
    backend.AnswerData("/Client/LoginWithEmailAddress", LOGIN_DATA);
    LoginWithEmailAddressRequest request;
    request.Email = "teacher@school.example";
    request.Password = "secret1";
    request.InfoRequestParameters = GetPlayerCombinedInfoRequestParams{};
    request.InfoRequestParameters->GetUserAccountInfo = true;
    request.InfoRequestParameters->GetPlayerProfile = true;
    EXPECT_FALSE(client.IsClientLoggedIn());

    const auto login = Await<LoginResult>(
        client, [&](auto ok, auto err) { client.LoginWithEmailAddress(request, ok, err); });

    ASSERT_TRUE(login.Value) << login.Error->GenerateErrorReport();
    const auto seen = backend.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Path, "/Client/LoginWithEmailAddress");
    EXPECT_EQ(seen[0].Query, PlayFabApiSettings::SDK_VERSION_STRING);
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(seen[0].Header("Accept"), "application/json");
    EXPECT_EQ(seen[0].Header("X-PlayFabSDK"), PlayFabApiSettings::SDK_VERSION_STRING);
    EXPECT_EQ(seen[0].Header("X-ReportErrorAsSuccess"), "true");
    EXPECT_FALSE(seen[0].Has("X-Authorization"));
    EXPECT_FALSE(seen[0].Has("X-EntityToken"));
    const json body = seen[0].BodyJson();
    EXPECT_EQ(body["Email"], "teacher@school.example");
    EXPECT_EQ(body["Password"], "secret1");
    EXPECT_EQ(body["TitleId"], "T1TLE"); // taken from the settings
    EXPECT_EQ(body["InfoRequestParameters"]["GetUserAccountInfo"], true);
    EXPECT_EQ(body["InfoRequestParameters"]["GetPlayerProfile"], true);
    EXPECT_EQ(body["InfoRequestParameters"]["GetTitleData"], false);
    EXPECT_FALSE(body["InfoRequestParameters"].contains("ProfileConstraints"));

    const LoginResult& r = *login.Value;
    EXPECT_EQ(r.SessionTicket, "TICKET-1");
    EXPECT_EQ(r.PlayFabId, "50DF92E291CCD4C3");
    EXPECT_EQ(r.LastLoginTime, ParseDateTime("0001-01-01T00:00:00Z"));
    ASSERT_TRUE(r.EntityToken && r.EntityToken->Entity);
    EXPECT_EQ(r.EntityToken->EntityToken, "ENTITY-TOKEN-1");
    EXPECT_EQ(r.EntityToken->Entity->Id, "A1B2C3D4E5F60718");
    EXPECT_EQ(r.EntityToken->Entity->Type, "title_player_account");
    EXPECT_EQ(r.EntityToken->TokenExpiration, ParseDateTime("2030-01-02T03:04:05Z"));
    ASSERT_TRUE(r.InfoResultPayload && r.InfoResultPayload->AccountInfo);
    const UserAccountInfo& account = *r.InfoResultPayload->AccountInfo;
    ASSERT_TRUE(account.PrivateInfo && account.TitleInfo);
    EXPECT_EQ(account.PrivateInfo->Email, "teacher@school.example");
    EXPECT_EQ(account.TitleInfo->DisplayName, "Ms Brown");
    EXPECT_EQ(account.TitleInfo->isBanned, false);
    EXPECT_EQ(account.TitleInfo->TitlePlayerAccount, (EntityKey{"A1B2C3D4E5F60718", "title_player_account"}));
    ASSERT_TRUE(r.InfoResultPayload->PlayerProfile);
    EXPECT_EQ(r.InfoResultPayload->PlayerProfile->PlayerId, "50DF92E291CCD4C3");
    EXPECT_EQ(r.InfoResultPayload->PlayerProfile->DisplayName, "Ms Brown");
    ASSERT_EQ(r.InfoResultPayload->PlayerProfile->ContactEmailAddresses.size(), 1u);
    EXPECT_EQ(r.InfoResultPayload->PlayerProfile->ContactEmailAddresses[0].EmailAddress,
              "teacher@school.example");
    EXPECT_EQ(r.InfoResultPayload->UserDataVersion, 12u);
    // The echoed request keeps the e-mail but not the password.
    EXPECT_EQ(r.Request.Email, "teacher@school.example");
    EXPECT_TRUE(r.Request.Password.empty());

    const auto context = client.GetAuthenticationContext();
    EXPECT_TRUE(client.IsClientLoggedIn());
    EXPECT_EQ(context.SessionTicket, "TICKET-1");
    EXPECT_EQ(context.EntityToken, "ENTITY-TOKEN-1");
    EXPECT_EQ(context.Entity, (EntityKey{"A1B2C3D4E5F60718", "title_player_account"}));
    EXPECT_EQ(context.PlayFabId, "50DF92E291CCD4C3");
}

TEST_F(CallsTest, CredentialsAreStoredBeforeTheLoginCallbackRuns) {
    backend.AnswerData("/Client/RegisterPlayFabUser", LOGIN_DATA);
    bool loggedInInCallback = false;
    const auto registered = Await<RegisterPlayFabUserResult>(client, [&](auto ok, auto err) {
        client.RegisterPlayFabUser(
            {.Email = "a@b.example", .Password = "secret1"},
            [&, ok](const RegisterPlayFabUserResult& r) {
                loggedInInCallback = client.IsClientLoggedIn();
                ok(r);
            },
            err);
    });
    ASSERT_TRUE(registered.Value);
    EXPECT_TRUE(loggedInInCallback);
    EXPECT_EQ(client.GetAuthenticationContext().EntityToken, "ENTITY-TOKEN-1");
}

// Each call: its path and which credential it carries.
struct CallCase {
    const char* Path;
    const char* AuthHeader; // nullptr: none
    std::function<void(PlayFabClient&)> Make;
};

TEST_F(CallsTest, EveryCallGoesToItsPathWithItsCredential) {
    SignIn();
    const EntityKey group{"GROUP12345", "group"};
    const std::vector<CallCase> cases = {
        {"/Client/LoginWithEmailAddress", nullptr,
         [](auto& c) { c.LoginWithEmailAddress({}, nullptr, nullptr); }},
        {"/Client/RegisterPlayFabUser", nullptr,
         [](auto& c) { c.RegisterPlayFabUser({}, nullptr, nullptr); }},
        {"/Client/SendAccountRecoveryEmail", nullptr,
         [](auto& c) { c.SendAccountRecoveryEmail({}, nullptr, nullptr); }},
        {"/Client/GetPlayerCombinedInfo", "X-Authorization",
         [](auto& c) { c.GetPlayerCombinedInfo({}, nullptr, nullptr); }},
        {"/Client/UpdateUserTitleDisplayName", "X-Authorization",
         [](auto& c) { c.UpdateUserTitleDisplayName({}, nullptr, nullptr); }},
        {"/Client/GetPlayerProfile", "X-Authorization",
         [](auto& c) { c.GetPlayerProfile({}, nullptr, nullptr); }},
        {"/Group/CreateGroup", "X-EntityToken", [](auto& c) { c.CreateGroup({}, nullptr, nullptr); }},
        {"/Group/DeleteGroup", "X-EntityToken", [&](auto& c) { c.DeleteGroup({group}, nullptr, nullptr); }},
        {"/Group/UpdateGroup", "X-EntityToken", [](auto& c) { c.UpdateGroup({}, nullptr, nullptr); }},
        {"/Group/GetGroup", "X-EntityToken", [](auto& c) { c.GetGroup({}, nullptr, nullptr); }},
        {"/Group/ListMembership", "X-EntityToken", [](auto& c) { c.ListMembership({}, nullptr, nullptr); }},
        {"/Group/ListMembershipOpportunities", "X-EntityToken",
         [](auto& c) { c.ListMembershipOpportunities({}, nullptr, nullptr); }},
        {"/Group/ListGroupMembers", "X-EntityToken",
         [](auto& c) { c.ListGroupMembers({}, nullptr, nullptr); }},
        {"/Group/ListGroupApplications", "X-EntityToken",
         [](auto& c) { c.ListGroupApplications({}, nullptr, nullptr); }},
        {"/Group/ApplyToGroup", "X-EntityToken", [](auto& c) { c.ApplyToGroup({}, nullptr, nullptr); }},
        {"/Group/AcceptGroupApplication", "X-EntityToken",
         [](auto& c) { c.AcceptGroupApplication({}, nullptr, nullptr); }},
        {"/Group/RemoveGroupApplication", "X-EntityToken",
         [](auto& c) { c.RemoveGroupApplication({}, nullptr, nullptr); }},
        {"/Group/RemoveMembers", "X-EntityToken", [](auto& c) { c.RemoveMembers({}, nullptr, nullptr); }},
        {"/Object/GetObjects", "X-EntityToken", [](auto& c) { c.GetObjects({}, nullptr, nullptr); }},
        {"/Object/SetObjects", "X-EntityToken", [](auto& c) { c.SetObjects({}, nullptr, nullptr); }},
        {"/RemoteConfig/Fetch", nullptr, [](auto& c) { c.FetchConfig({}, nullptr, nullptr); }},
    };
    const std::size_t before = backend.SeenCount();
    for (const auto& call : cases)
        call.Make(client);
    ASSERT_TRUE(PumpUntil(client, [&] { return client.PendingCalls() == 0; }));

    const auto seen = backend.Seen();
    ASSERT_EQ(seen.size(), before + cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SeenRequest& request = seen[before + i];
        SCOPED_TRACE(cases[i].Path);
        EXPECT_EQ(request.Path, cases[i].Path);
        EXPECT_EQ(request.Header("Content-Type"), "application/json; charset=utf-8");
        EXPECT_TRUE(request.BodyJson().is_object());
        const std::string auth = cases[i].AuthHeader ? cases[i].AuthHeader : "";
        EXPECT_EQ(request.Has("X-Authorization"), auth == "X-Authorization");
        EXPECT_EQ(request.Has("X-EntityToken"), auth == "X-EntityToken");
        if (auth == "X-Authorization") {
            EXPECT_EQ(request.Header(auth), "TICKET-1");
        }
        if (auth == "X-EntityToken") {
            EXPECT_EQ(request.Header(auth), "ENTITY-TOKEN-1");
        }
    }

    client.ForgetAllCredentials();
    EXPECT_FALSE(client.IsClientLoggedIn());
    EXPECT_FALSE(client.IsEntityLoggedIn());
    client.GetPlayerProfile({}, nullptr, nullptr);
    client.ListMembership({}, nullptr, nullptr);
    ASSERT_TRUE(PumpUntil(client, [&] { return client.PendingCalls() == 0; }));
    const auto after = backend.Seen();
    ASSERT_EQ(after.size(), seen.size() + 2);
    for (std::size_t i = seen.size(); i < after.size(); ++i) {
        EXPECT_FALSE(after[i].Has("X-Authorization"));
        EXPECT_FALSE(after[i].Has("X-EntityToken"));
    }
}

struct BodyCase {
    const char* Name;
    std::function<void(PlayFabClient&)> Make;
    const char* Expected;
};

TEST_F(CallsTest, RequestBodiesCarryWhatIsSetAndLeaveTheRestToTheBackend) {
    const EntityKey group{"GROUP12345", "group"};
    const EntityKey player{"A1B2C3D4E5F60718", "title_player_account"};
    const std::vector<BodyCase> cases = {
        {"register by e-mail only",
         [](auto& c) {
             c.RegisterPlayFabUser({.Email = "s@school.example",
                                    .Password = "secret1",
                                    .DisplayName = "Sam",
                                    .RequireBothUsernameAndEmail = false},
                                   nullptr, nullptr);
         },
         R"({"TitleId":"T1TLE","Email":"s@school.example","Password":"secret1","DisplayName":"Sam",
           "RequireBothUsernameAndEmail":false})"},
        {"recovery mail with an explicit title",
         [](auto& c) {
             c.SendAccountRecoveryEmail({.Email = "s@x.example", .TitleId = "OTHER"}, nullptr, nullptr);
         },
         R"({"Email":"s@x.example","TitleId":"OTHER"})"},
        {"rename", [](auto& c) { c.UpdateUserTitleDisplayName({"New Name"}, nullptr, nullptr); },
         R"({"DisplayName":"New Name"})"},
        {"profile of another player",
         [](auto& c) { c.GetPlayerProfile({.PlayFabId = "ABCDEF0123456789"}, nullptr, nullptr); },
         R"({"PlayFabId":"ABCDEF0123456789"})"},
        {"create group without entity",
         [](auto& c) { c.CreateGroup({.GroupName = "Class 3b (0427)"}, nullptr, nullptr); },
         R"j({"GroupName":"Class 3b (0427)"})j"},
        {"rename group",
         [&](auto& c) { c.UpdateGroup({.Group = group, .GroupName = "N (1234)"}, nullptr, nullptr); },
         R"j({"Group":{"Id":"GROUP12345","Type":"group"},"GroupName":"N (1234)"})j"},
        {"membership of the signed-in player", [](auto& c) { c.ListMembership({}, nullptr, nullptr); },
         R"({})"},
        {"apply",
         [&](auto& c) {
             c.ApplyToGroup({.Group = group, .AutoAcceptOutstandingInvite = true}, nullptr, nullptr);
         },
         R"({"Group":{"Id":"GROUP12345","Type":"group"},"AutoAcceptOutstandingInvite":true})"},
        {"accept",
         [&](auto& c) {
             c.AcceptGroupApplication({group, player}, nullptr, nullptr);
         },
         R"({"Group":{"Id":"GROUP12345","Type":"group"},
           "Entity":{"Id":"A1B2C3D4E5F60718","Type":"title_player_account"}})"},
        {"remove member",
         [&](auto& c) { c.RemoveMembers({.Group = group, .Members = {player}}, nullptr, nullptr); },
         R"({"Group":{"Id":"GROUP12345","Type":"group"},
           "Members":[{"Id":"A1B2C3D4E5F60718","Type":"title_player_account"}]})"},
        {"escaped objects",
         [&](auto& c) { c.GetObjects({.Entity = group, .EscapeObject = true}, nullptr, nullptr); },
         R"({"Entity":{"Id":"GROUP12345","Type":"group"},"EscapeObject":true})"},
        {"write, delete and JSON value",
         [&](auto& c) {
             c.SetObjects({.Entity = group,
                           .Objects = {{.ObjectName = "PD", .EscapedDataObject = R"({"m":[],"p":[]})"},
                                       {.ObjectName = "Old", .DeleteObject = true},
                                       {.ObjectName = "Raw", .DataObject = R"({"a":[1,2]})"},
                                       {.ObjectName = "Empty", .EscapedDataObject = ""}}},
                          nullptr, nullptr);
         },
         R"({"Entity":{"Id":"GROUP12345","Type":"group"},"Objects":[
           {"ObjectName":"PD","EscapedDataObject":"{\"m\":[],\"p\":[]}"},
           {"ObjectName":"Old","DeleteObject":true},
           {"ObjectName":"Raw","DataObject":{"a":[1,2]}},
           {"ObjectName":"Empty","EscapedDataObject":""}]})"},
        {"remote configuration", [](auto& c) { c.FetchConfig({}, nullptr, nullptr); },
         R"({"TitleId":"T1TLE","User":{},"App":{}})"},
    };
    for (const auto& call : cases)
        call.Make(client);
    ASSERT_TRUE(PumpUntil(client, [&] { return client.PendingCalls() == 0; }));
    const auto seen = backend.Seen();
    ASSERT_EQ(seen.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(seen[i].BodyJson(), json::parse(cases[i].Expected)) << cases[i].Name;
}

TEST_F(CallsTest, GroupAndObjectResultsMapWhatTheApplicationReads) {
    SignIn();
    backend.AnswerData("/Group/ListMembership", json::parse(R"j({"Groups":[
      {"GroupName":"Class 3b (0427)","Group":{"Id":"GROUP12345","Type":"group"},"ProfileVersion":17,
       "Roles":[{"RoleName":"Administrators","RoleId":"admins","Extra":1}]},
      {"GroupName":"Other","Group":{"Id":"GROUP99999"},"Roles":[]},
      "not a group"]})j"));
    backend.AnswerData("/Group/ListGroupMembers", json::parse(R"({"Members":[
      {"RoleId":"admins","RoleName":"Administrators","Members":[
        {"Key":{"Id":"90901000","Type":"title_player_account"},
         "Lineage":{"master_player_account":{"Id":"800DED92","Type":"master_player_account"}}}]},
      {"RoleId":"members","RoleName":"Members","Members":[]}]})"));
    backend.AnswerData("/Group/ListMembershipOpportunities", json::parse(R"({
      "Applications":[{"Entity":{"Key":{"Id":"P1","Type":"title_player_account"}},
                       "Group":{"Id":"GROUP12345","Type":"group"},"Expires":"2027-01-05T10:00:00Z"}],
      "Invitations":[]})"));
    backend.AnswerData("/Group/UpdateGroup", json::parse(R"({"ProfileVersion":18,"SetResult":"Updated"})"));
    backend.AnswerData("/Object/GetObjects", json::parse(R"({"ProfileVersion":5,
      "Entity":{"Id":"GROUP12345","Type":"group"},
      "Objects":{"PD":{"ObjectName":"PD","EscapedDataObject":"{\"m\":[\"M1\"],\"p\":[]}"},
                 "Raw":{"ObjectName":"Raw","DataObject":{"x":1}}}})"));
    backend.AnswerData("/Object/SetObjects", json::parse(R"({"ProfileVersion":6,
      "SetResults":[{"ObjectName":"PD","SetResult":"Created"},{"ObjectName":"X","SetResult":"Sideways"}]})"));
    const EntityKey group{"GROUP12345", "group"};

    const auto membership =
        Await<ListMembershipResponse>(client, [&](auto ok, auto err) { client.ListMembership({}, ok, err); });
    ASSERT_TRUE(membership.Value);
    ASSERT_EQ(membership.Value->Groups.size(), 2u); // the string element is skipped
    EXPECT_EQ(membership.Value->Groups[0].Group, group);
    EXPECT_EQ(membership.Value->Groups[0].GroupName, "Class 3b (0427)");
    EXPECT_EQ(membership.Value->Groups[0].ProfileVersion, 17);
    ASSERT_EQ(membership.Value->Groups[0].Roles.size(), 1u);
    EXPECT_EQ(membership.Value->Groups[0].Roles[0].RoleId, "admins");
    EXPECT_TRUE(membership.Value->Groups[1].Roles.empty());

    const auto members = Await<ListGroupMembersResponse>(
        client, [&](auto ok, auto err) { client.ListGroupMembers({group}, ok, err); });
    ASSERT_TRUE(members.Value);
    ASSERT_EQ(members.Value->Members.size(), 2u);
    ASSERT_EQ(members.Value->Members[0].Members.size(), 1u);
    const EntityWithLineage& admin = members.Value->Members[0].Members[0];
    EXPECT_EQ(admin.Key, (EntityKey{"90901000", "title_player_account"}));
    EXPECT_EQ(admin.Lineage.at("master_player_account").Id, "800DED92");
    EXPECT_EQ(members.Value->Members[1].RoleId, "members");
    EXPECT_EQ(members.Value->Request.Group, group);

    const auto opportunities = Await<ListMembershipOpportunitiesResponse>(
        client, [&](auto ok, auto err) { client.ListMembershipOpportunities({}, ok, err); });
    ASSERT_TRUE(opportunities.Value);
    ASSERT_EQ(opportunities.Value->Applications.size(), 1u);
    EXPECT_EQ(opportunities.Value->Applications[0].Entity.Key.Id, "P1");
    EXPECT_EQ(opportunities.Value->Applications[0].Group, group);
    EXPECT_EQ(opportunities.Value->Applications[0].Expires, ParseDateTime("2027-01-05T10:00:00Z"));

    const auto updated = Await<UpdateGroupResponse>(
        client, [&](auto ok, auto err) { client.UpdateGroup({.Group = group}, ok, err); });
    ASSERT_TRUE(updated.Value);
    EXPECT_EQ(updated.Value->ProfileVersion, 18);
    EXPECT_EQ(updated.Value->SetResult, OperationTypes::Updated);

    const auto objects = Await<GetObjectsResponse>(client, [&](auto ok, auto err) {
        client.GetObjects({.Entity = group, .EscapeObject = true}, ok, err);
    });
    ASSERT_TRUE(objects.Value);
    EXPECT_EQ(objects.Value->ProfileVersion, 5);
    EXPECT_EQ(objects.Value->Objects.at("PD").EscapedDataObject, R"({"m":["M1"],"p":[]})");
    EXPECT_EQ(json::parse(objects.Value->Objects.at("Raw").DataObject), json::parse(R"({"x":1})"));

    const SetObjectsRequest write{.Entity = group,
                                  .Objects = {{.ObjectName = "PD", .EscapedDataObject = "{}"}}};
    const auto written =
        Await<SetObjectsResponse>(client, [&](auto ok, auto err) { client.SetObjects(write, ok, err); });
    ASSERT_TRUE(written.Value);
    EXPECT_EQ(written.Value->ProfileVersion, 6);
    ASSERT_EQ(written.Value->SetResults.size(), 2u);
    EXPECT_EQ(written.Value->SetResults[0].SetResult, OperationTypes::Created);
    EXPECT_FALSE(written.Value->SetResults[1].SetResult); // an unknown outcome reads as absent
    // The answer carries its request back: which group and which document were written.
    EXPECT_EQ(written.Value->Request.Entity.Id, "GROUP12345");
    EXPECT_EQ(written.Value->Request.Objects.at(0).EscapedDataObject, "{}");
}

TEST_F(CallsTest, MissingOrMistypedFieldsKeepTheirDefaults) {
    backend.AnswerData("/Client/LoginWithEmailAddress",
                       json::parse(R"({"SessionTicket":42,"PlayFabId":"P","NewlyCreated":"yes",
                                     "LastLoginTime":"yesterday","EntityToken":"not an object"})"));
    backend.AnswerData("/Client/GetPlayerProfile", json::object());
    backend.Answer("/Group/DeleteGroup", {200, R"({"code":200,"status":"OK"})", {}});

    const auto login =
        Await<LoginResult>(client, [&](auto ok, auto err) { client.LoginWithEmailAddress({}, ok, err); });
    ASSERT_TRUE(login.Value);
    EXPECT_EQ(login.Value->PlayFabId, "P");
    EXPECT_EQ(login.Value->SessionTicket, "");
    EXPECT_FALSE(login.Value->NewlyCreated);
    EXPECT_FALSE(login.Value->LastLoginTime);
    EXPECT_FALSE(login.Value->EntityToken);
    EXPECT_FALSE(login.Value->InfoResultPayload);
    EXPECT_FALSE(client.IsClientLoggedIn());

    const auto profile = Await<GetPlayerProfileResult>(
        client, [&](auto ok, auto err) { client.GetPlayerProfile({}, ok, err); });
    ASSERT_TRUE(profile.Value);
    EXPECT_FALSE(profile.Value->PlayerProfile);

    // A success envelope without "data" is an empty result.
    const auto deleted =
        Await<EmptyResponse>(client, [&](auto ok, auto err) { client.DeleteGroup({}, ok, err); });
    EXPECT_TRUE(deleted.Value);
}

TEST(ProcessWideClient, ForwardsCallsAndStartsAfreshAfterShutdown) {
    FakeBackend backend;
    backend.AnswerData("/Client/LoginWithEmailAddress", LOGIN_DATA);
    PlayFabApiSettings settings = SettingsFor(backend);
    settings.Endpoint = std::string(PlayFabApiSettings::EMBEDDED);
    PlayFabSettings::Configure(settings);
    PlayFabSettings::SetEmbeddedUrl(backend.Url());

    bool done = false;
    PlayFabClientAPI::LoginWithEmailAddress(
        {.Email = "a@b.example", .Password = "secret1"}, [&](const LoginResult&) { done = true; }, nullptr);
    ASSERT_TRUE(PumpUntil(PlayFabSettings::Instance(), [&] { return done; }));
    EXPECT_TRUE(PlayFabClientAPI::IsClientLoggedIn());
    EXPECT_EQ(backend.Seen().at(0).Path, "/Client/LoginWithEmailAddress");

    PlayFabSettings::Shutdown();
    EXPECT_EQ(PlayFabSettings::Update(), 0u);
    EXPECT_FALSE(PlayFabClientAPI::IsClientLoggedIn());
    EXPECT_EQ(PlayFabSettings::Instance().GetSettings().EmbeddedUrl, backend.Url());
    PlayFabSettings::Shutdown();
}

} // namespace
} // namespace PlayFabTest
