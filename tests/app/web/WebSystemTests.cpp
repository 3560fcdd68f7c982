// The classroom flow of the web system against a real backend: a teacher and a student, each
// with a client of their own, from registration to deleting the group; the data system applying
// the published document on the student's side; error events with the backend's codes.
#include "WebTestSupport.h"

#include "Data/Module/ModuleData.h"
#include "Data/ModuleIDSet.h"
#include "Data/Page/PageData.h"
#include "Data/PageIDSet.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"

#include <PlayFab/PlayFabClient.h>

#include <algorithm>
#include <cctype>
#include <regex>

using namespace OrvanaWebTest;
using Orvana::LogLevel;
using PlayFab::PlayFabErrorCode;

namespace {

class WebSystemFlow : public WebTest {};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_P(WebSystemFlow, ClassroomFromRegistrationToDeletion) {
    StartRegistry();
    PlayFabWebSystem& student = RegistryWeb();
    PlayFabWebSystem& registrar = NewWebSystem();
    PlayFabWebSystem& teacher = NewWebSystem();
    auto* data = Orvana::Systems::AppSystems::Instance()->DataSystem.get();

    // Registration signs in with the profile typed, without listing groups.
    Orvana::LogCapture log;
    Register(registrar, "teacher@school.test", "Ms Teacher");
    EXPECT_TRUE(registrar.IsLoggedIn());
    ASSERT_TRUE(registrar.UserProfile());
    EXPECT_EQ(registrar.UserProfile()->DisplayName, "Ms Teacher");
    ASSERT_EQ(registrar.UserProfile()->ContactEmailAddresses.size(), 1u);
    EXPECT_EQ(registrar.UserProfile()->ContactEmailAddresses[0].EmailAddress, "teacher@school.test");
    ASSERT_TRUE(registrar.User());
    EXPECT_FALSE(registrar.User()->PlayFabId.empty());
    EXPECT_TRUE(registrar.UserEntity().HasID());
    EXPECT_EQ(registrar.Groups(), nullptr);
    EXPECT_EQ(Messages(log), (std::vector<std::string>{"Registering user: teacher@school.test",
                                                       "User registered: teacher@school.test"}));
    for (const auto& line : Messages(log))
        EXPECT_EQ(line.find(PASSWORD), std::string::npos) << line;

    // Signing in lists the groups before OnLoginSuccess handlers run; the e-mail kept is the one typed.
    log.Clear();
    bool listRequestedBeforeHandlers = false;
    int loginToken = teacher.OnLoginSuccess().Add(
        [&](std::string) { listRequestedBeforeHandlers = teacher.Client().PendingCalls() == 1; });
    Login(teacher, "Teacher@School.test");
    teacher.OnLoginSuccess().Remove(loginToken);
    EXPECT_TRUE(listRequestedBeforeHandlers);
    EXPECT_EQ(teacher.UserProfile()->ContactEmailAddresses[0].EmailAddress, "Teacher@School.test");
    EXPECT_EQ(teacher.UserEntity(), registrar.UserEntity());
    ASSERT_TRUE(Until([&] { return teacher.Client().PendingCalls() == 0; }));
    EXPECT_EQ(Messages(log), (std::vector<std::string>{"Logging-in user: Teacher@School.test",
                                                       "User logged-in: Teacher@School.test",
                                                       "Getting groups", "Completed getting groups"}));

    Register(student, "student@school.test", "Sam Student");

    // Creating a group: the typed name gets a four-digit suffix.
    Counter<EntityKeyWrapper> created;
    created.Attach(teacher.OnCreateGroup());
    teacher.CreateGroup("Class 3b");
    ASSERT_TRUE(Until([&] { return created.count == 1; }));
    const EntityKeyWrapper group = std::get<0>(created.last);
    ASSERT_TRUE(group.HasID());
    const auto* record = teacher.Groups()->get(group);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(std::regex_match(record->GroupName, std::regex(R"(Class 3b \([0-9]{4}\))")))
        << record->GroupName;
    EXPECT_TRUE(record->IsLocalAdmin);
    EXPECT_EQ(record->GroupData, PlayFabWebSystem::DEFAULT_MODULE_DATA);
    EXPECT_EQ(teacher.GroupModifications()->at(group), PlayFabWebSystem::DEFAULT_MODULE_DATA);
    EXPECT_EQ(*teacher.GroupNames()->get(record->GroupName), group);
    const std::string firstName = record->GroupName;

    // The student applies with the code as typed, in lower case.
    Counter<> applied;
    applied.Attach(student.OnApplyJoinSuccess());
    std::string typed = group.IDText();
    std::transform(typed.begin(), typed.end(), typed.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    student.ApplyToJoinGroup(typed);
    ASSERT_TRUE(Until([&] { return applied.count == 1; }));
    ASSERT_EQ(student.OutgoingApplications()->size(), 1u);
    EXPECT_EQ(student.OutgoingApplications()->front().Group.Id, group.IDText());

    // Opening the group: members and applications together, one announcement.
    Counter<EntityKeyWrapper> members;
    members.Attach(teacher.OnGetMembers());
    log.Clear();
    teacher.GetGroupMembersChained(group);
    ASSERT_TRUE(Until([&] { return members.count == 1; }));
    EXPECT_EQ(std::get<0>(members.last), group);
    ASSERT_TRUE(teacher.Groups()->get(group)->Members);
    EXPECT_TRUE(teacher.Groups()->get(group)->Members->empty()); // the admin is not a member
    ASSERT_EQ(teacher.IncomingApplications()->at(group).size(), 1u);
    EXPECT_EQ(teacher.IncomingApplications()->at(group)[0].Entity.Key.Id, student.UserEntity().IDText());
    ASSERT_TRUE(Until(
        [&] { return Has(Messages(log), "Completed group " + group.IDText() + " members chain listing"); }));
    EXPECT_EQ(Messages(log)[0], "Getting group " + group.IDText() + " members chained");

    // Accepting: the application leaves the list, a stand-in member record appears.
    Counter<> accepted;
    int acceptToken = teacher.OnAcceptJoinSuccess().Add([&] {
        ++accepted.count;
        EXPECT_TRUE(teacher.IncomingApplications()->at(group).empty());
        const auto& list = *teacher.Groups()->get(group)->Members;
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].Key.Id, student.UserEntity().IDText());
        EXPECT_EQ(list[0].Key.Type, "title_player_account");
        EXPECT_EQ(list[0].Lineage.at("master_player_account").Id, student.UserEntity().IDText());
    });
    teacher.AcceptGroupApplication(group, student.UserEntity());
    ASSERT_TRUE(Until([&] { return accepted.count == 1; }));
    teacher.OnAcceptJoinSuccess().Remove(acceptToken);

    // The real listing gives the member's master id, which names its profile.
    members.count = 0;
    teacher.GetGroupMembers(group);
    ASSERT_TRUE(Until([&] { return members.count == 1; }));
    const auto& listed = *teacher.Groups()->get(group)->Members;
    ASSERT_EQ(listed.size(), 1u);
    const std::string studentMaster = listed[0].Lineage.at("master_player_account").Id;
    int profiles = 0;
    std::string shownName;
    teacher.OnGetMemberName().Add(studentMaster, [&](PlayFab::ClientModels::PlayerProfileModel p) {
        ++profiles;
        shownName = p.DisplayName;
    });
    teacher.GetMemberName(studentMaster);
    ASSERT_TRUE(Until([&] { return profiles == 1; }));
    EXPECT_EQ(shownName, "Sam Student");
    teacher.GetMemberName(studentMaster); // cached: at once, nothing sent
    EXPECT_EQ(profiles, 2);
    EXPECT_EQ(teacher.Client().PendingCalls(), 0u);

    // Publishing: the teacher's working copy reaches the backend; the group is clean afterwards.
    const std::string document = R"({"m":[7],"p":[12]})";
    teacher.SetGroupModification(group, document);
    log.Clear();
    int finished = 0;
    teacher.UpdateModuleModifications([&] { ++finished; },
                                      [](const std::vector<PlayFabErrorCode>&) { ADD_FAILURE(); });
    ASSERT_TRUE(Until([&] { return finished == 1; }));
    EXPECT_EQ(teacher.Groups()->get(group)->GroupData, document);
    EXPECT_EQ(Messages(log),
              (std::vector<std::string>{"Updating data for " + group.IDText(),
                                        "Completed update for " + group.IDText(), "Completed updates"}));

    // The student lists the groups, gets the document, and the data system applies it.
    Counter<> groupsArrived, documentsArrived;
    groupsArrived.Attach(student.OnGetGroups());
    documentsArrived.Attach(student.OnGetModuleModifications());
    student.GetGroups(true);
    ASSERT_TRUE(Until([&] { return documentsArrived.count == 1; }));
    EXPECT_EQ(groupsArrived.count, 1);
    ASSERT_NE(student.Groups()->get(group), nullptr);
    EXPECT_FALSE(student.Groups()->get(group)->IsLocalAdmin);
    EXPECT_EQ(student.GroupModifications()->at(group), document);
    log.Clear();
    data->SetCurrentGroup(group);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loading data from web"));
    auto* modules = Orvana::Data::ModuleIDSet::Instance();
    auto* pages = Orvana::Data::PageIDSet::Instance();
    EXPECT_FALSE(modules->EntryOf(3)->IsEnabled);
    EXPECT_TRUE(modules->EntryOf(7)->IsEnabled);
    EXPECT_FALSE(pages->EntryOf(12)->IsEnabled());
    EXPECT_TRUE(pages->EntryOf(5)->IsEnabled());

    // Renaming: a new suffix, the old name leaves GroupNames.
    Counter<std::string, std::string> renamed;
    renamed.Attach(teacher.OnRenameGroup());
    teacher.RenameGroup(group, "Class 4a");
    ASSERT_TRUE(Until([&] { return renamed.count == 1; }));
    const auto& [oldName, newName] = renamed.last;
    EXPECT_EQ(oldName, firstName);
    EXPECT_TRUE(std::regex_match(newName, std::regex(R"(Class 4a \([0-9]{4}\))"))) << newName;
    EXPECT_EQ(teacher.Groups()->get(group)->GroupName, newName);
    EXPECT_FALSE(teacher.GroupNames()->contains(firstName));
    EXPECT_TRUE(teacher.GroupNames()->contains(newName));

    // A cached group name is announced at once and again with the answer.
    std::vector<std::string> names;
    student.OnGetGroupName().Add(group.IDText(), [&](std::string n) { names.push_back(n); });
    student.GetGroupName(group.IDText());
    EXPECT_EQ(names, std::vector<std::string>{firstName});
    ASSERT_TRUE(Until([&] { return names.size() == 2; }));
    EXPECT_EQ(names[1], newName);

    // Declining a second applicant.
    PlayFabWebSystem& other = NewWebSystem();
    Register(other, "other@school.test", "Olga Other");
    applied.count = 0;
    Counter<> otherApplied;
    otherApplied.Attach(other.OnApplyJoinSuccess());
    other.ApplyToJoinGroup(group.IDText());
    ASSERT_TRUE(Until([&] { return otherApplied.count == 1; }));
    teacher.GetIncomingApplications(group);
    ASSERT_TRUE(Until([&] { return teacher.IncomingApplications()->at(group).size() == 1; }));
    Counter<> declined;
    declined.Attach(teacher.OnRemoveApplicationSuccess());
    teacher.RemoveGroupApplication(group, other.UserEntity());
    ASSERT_TRUE(Until([&] { return declined.count == 1; }));
    EXPECT_TRUE(teacher.IncomingApplications()->at(group).empty());

    // Errors carry the backend's code: a student may not accept, a declined applicant cannot be
    // accepted, an unknown code cannot be joined.
    Counter<PlayFabErrorCode> acceptError, applyError;
    acceptError.Attach(student.OnAcceptJoinError());
    student.AcceptGroupApplication(group, other.UserEntity());
    ASSERT_TRUE(Until([&] { return acceptError.count == 1; }));
    EXPECT_EQ(std::get<0>(acceptError.last), PlayFabErrorCode::NotAuthorized);
    applyError.Attach(other.OnApplyJoinError());
    log.Clear();
    other.ApplyToJoinGroup("ZZZZZZZZZZ");
    ASSERT_TRUE(Until([&] { return applyError.count == 1; }));
    EXPECT_EQ(std::get<0>(applyError.last), PlayFabErrorCode::ProfileDoesNotExist);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No group has this id"));

    // Leaving: the group is out of both caches when the success handlers run.
    int left = 0;
    int leaveToken = student.OnRemoveMemberSuccess().Add([&] {
        ++left;
        EXPECT_EQ(student.Groups()->get(group), nullptr);
        EXPECT_EQ(student.GroupModifications()->count(group), 0u);
    });
    student.LeaveGroup(group);
    ASSERT_TRUE(Until([&] { return left == 1; }));
    student.OnRemoveMemberSuccess().Remove(leaveToken);

    // Deleting.
    Counter<> deleted;
    deleted.Attach(teacher.OnDeleteGroup());
    teacher.DeleteGroup(group);
    ASSERT_TRUE(Until([&] { return deleted.count == 1; }));
    EXPECT_EQ(teacher.Groups()->get(group), nullptr);
    EXPECT_FALSE(teacher.GroupNames()->contains(newName));
    EXPECT_EQ(teacher.GroupModifications()->count(group), 0u);

    // A wrong password: the backend's message in the log, one error event, no success.
    PlayFabWebSystem& late = NewWebSystem();
    Counter<std::string> lateOk;
    Counter<PlayFabErrorCode> lateError;
    lateOk.Attach(late.OnLoginSuccess());
    lateError.Attach(late.OnLoginError());
    log.Clear();
    late.LoginUser("teacher@school.test", "wrong-password");
    ASSERT_TRUE(Until([&] { return lateError.count == 1; }));
    EXPECT_EQ(std::get<0>(lateError.last), PlayFabErrorCode::InvalidEmailOrPassword);
    EXPECT_EQ(lateOk.count, 0);
    EXPECT_FALSE(late.IsLoggedIn());
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    for (const auto& line : Messages(log))
        EXPECT_EQ(line.find("wrong-password"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Backends, WebSystemFlow,
                         ::testing::Values(OrvanaTest::Backend::Sqlite, OrvanaTest::Backend::Postgres),
                         BackendName);

} // namespace
