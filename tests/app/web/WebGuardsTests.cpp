// Guards, publishing runs and answers that find their group gone from the caches.
#include "WebTestSupport.h"

#include "Utils/ThreadSync.h"

#include <Orvana/Core/Runtime.h>
#include <PlayFab/PlayFabClient.h>

#include <algorithm>
#include <cctype>

using namespace OrvanaWebTest;
using Orvana::LogLevel;
using PlayFab::PlayFabErrorCode;

namespace {

class WebSystemRules : public WebTest {
protected:
    // Creates a group as `admin` and waits for it.
    EntityKeyWrapper Create(PlayFabWebSystem& admin, const std::string& name) {
        Counter<EntityKeyWrapper> created;
        created.Attach(admin.OnCreateGroup());
        admin.CreateGroup(name);
        EXPECT_TRUE(Until([&] { return created.count == 1; }));
        return std::get<0>(created.last);
    }
    void Join(PlayFabWebSystem& admin, PlayFabWebSystem& student, const EntityKeyWrapper& group) {
        Counter<> applied, accepted;
        applied.Attach(student.OnApplyJoinSuccess());
        accepted.Attach(admin.OnAcceptJoinSuccess());
        student.ApplyToJoinGroup(group.IDText());
        ASSERT_TRUE(Until([&] { return applied.count == 1; }));
        admin.AcceptGroupApplication(group, student.UserEntity());
        ASSERT_TRUE(Until([&] { return accepted.count == 1; }));
    }
    // Counts every event of a web system.
    struct AllEvents {
        Counter<> resetOk, rename, groups, mods, deleted, outgoing, applyOk, acceptOk, removeAppOk,
            removeMemberOk;
        Counter<std::string> login;
        Counter<EntityKeyWrapper> created, members;
        Counter<std::string, std::string> renamed;
        Counter<PlayFabErrorCode> resetErr, loginErr, createErr, applyErr, acceptErr, removeAppErr,
            removeMemberErr;
        explicit AllEvents(PlayFabWebSystem& w) {
            resetOk.Attach(w.OnResetPasswordSuccess());
            rename.Attach(w.OnUserRename());
            groups.Attach(w.OnGetGroups());
            mods.Attach(w.OnGetModuleModifications());
            deleted.Attach(w.OnDeleteGroup());
            outgoing.Attach(w.OnGetOutgoingApplicationsSuccess());
            applyOk.Attach(w.OnApplyJoinSuccess());
            acceptOk.Attach(w.OnAcceptJoinSuccess());
            removeAppOk.Attach(w.OnRemoveApplicationSuccess());
            removeMemberOk.Attach(w.OnRemoveMemberSuccess());
            login.Attach(w.OnLoginSuccess());
            created.Attach(w.OnCreateGroup());
            members.Attach(w.OnGetMembers());
            renamed.Attach(w.OnRenameGroup());
            resetErr.Attach(w.OnResetPasswordError());
            loginErr.Attach(w.OnLoginError());
            createErr.Attach(w.OnCreateGroupError());
            applyErr.Attach(w.OnApplyJoinError());
            acceptErr.Attach(w.OnAcceptJoinError());
            removeAppErr.Attach(w.OnRemoveApplicationError());
            removeMemberErr.Attach(w.OnRemoveMemberError());
        }
        int Total() const {
            return resetOk.count + rename.count + groups.count + mods.count + deleted.count + outgoing.count +
                   applyOk.count + acceptOk.count + removeAppOk.count + removeMemberOk.count + login.count +
                   created.count + members.count + renamed.count + resetErr.count + loginErr.count +
                   createErr.count + applyErr.count + acceptErr.count + removeAppErr.count +
                   removeMemberErr.count;
        }
    };
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

TEST_P(WebSystemRules, ACallStoppedByItsGuardDoesNothingAtAll) {
    PlayFabWebSystem& out = NewWebSystem();
    AllEvents events(out);
    Orvana::LogCapture log;
    const EntityKeyWrapper g("ABCDEFGHJK"), u("0123456789ABCDEF");
    int callbacks = 0;
    // Signed out: everything but sign-in, registration, reset and the two name look-ups.
    out.RenameUser("New Name");
    out.CreateGroup("Class");
    out.DeleteGroup(g);
    out.RenameGroup(g, "Other");
    out.GetGroups(true);
    out.GetGroupMembersChained(g);
    out.GetGroupMembers(g);
    out.GetOutgoingApplications();
    out.GetIncomingApplications(g);
    out.ApplyToJoinGroup(g.IDText());
    out.AcceptGroupApplication(g, u);
    out.RemoveGroupApplication(g, u);
    out.RemoveGroupMember(g, u, [&] { ++callbacks; });
    out.LeaveGroup(g);
    out.GetModuleModifications(
        g, [&](const auto&) { ++callbacks; }, [&](const auto&) { ++callbacks; });
    out.SetGroupModification(g, "{}");
    // Registration needs six characters.
    out.RegisterUser("short@school.test", "Shorty", "12345");
    host.Step(3);
    EXPECT_EQ(out.Client().PendingCalls(), 0u);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(events.Total(), 0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(out.Groups(), nullptr);
    EXPECT_EQ(out.GroupModifications(), nullptr);

    // Publishing while signed out reports success and sends nothing.
    out.UpdateModuleModifications([&] { ++callbacks; }, [&](const auto&) { ADD_FAILURE(); });
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(out.Client().PendingCalls(), 0u);

    // The name look-ups have no guard.
    out.GetMemberName("0123456789ABCDEF");
    out.GetGroupName("ABCDEFGHJK");
    EXPECT_EQ(out.Client().PendingCalls(), 2u);
    ASSERT_TRUE(Until([&] { return out.Client().PendingCalls() == 0; }));

    // Six characters are enough; once signed in, sign-in, registration and reset do nothing.
    Register(out, "six@school.test", "Sixer");
    ASSERT_TRUE(Until([&] { return out.Client().PendingCalls() == 0; }));
    log.Clear();
    const int before = events.Total();
    out.LoginUser("six@school.test", PASSWORD);
    out.RegisterUser("seven@school.test", "Seven", PASSWORD);
    out.ResetPassword("six@school.test");
    host.Step(3);
    EXPECT_EQ(out.Client().PendingCalls(), 0u);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(events.Total(), before);
}

TEST_P(WebSystemRules, ResetPasswordAndRenameUser) {
    PlayFabWebSystem& web = NewWebSystem();
    Counter<> reset;
    reset.Attach(web.OnResetPasswordSuccess());
    Orvana::LogCapture log;
    web.ResetPassword("nobody@school.test"); // the answer never tells whether an account exists
    ASSERT_TRUE(Until([&] { return reset.count == 1; }));
    EXPECT_EQ(Messages(log), (std::vector<std::string>{"Resetting password: nobody@school.test",
                                                       "Password reset: nobody@school.test"}));

    Counter<PlayFabErrorCode> resetError;
    resetError.Attach(web.OnResetPasswordError());
    web.ResetPassword("not an address");
    ASSERT_TRUE(Until([&] { return resetError.count == 1; }));
    EXPECT_EQ(std::get<0>(resetError.last), PlayFabErrorCode::InvalidEmailAddress);

    Register(web, "renamer@school.test", "Old Name");
    std::string seen;
    int renamed = 0;
    web.OnUserRename().Add([&] {
        ++renamed;
        seen = web.UserProfile()->DisplayName;
    });
    web.RenameUser("New Name");
    ASSERT_TRUE(Until([&] { return renamed == 1; }));
    EXPECT_EQ(seen, "New Name");
    // A name the backend refuses: logged, no event, the profile keeps its name.
    log.Clear();
    web.RenameUser("x");
    ASSERT_TRUE(Until([&] { return web.Client().PendingCalls() == 0; }));
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(web.UserProfile()->DisplayName, "New Name");
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

TEST_P(WebSystemRules, PublishingWritesEveryDirtyGroupAndReportsFailuresOnce) {
    PlayFabWebSystem& teacher = NewWebSystem();
    Register(teacher, "publisher@school.test", "Publisher");
    const EntityKeyWrapper a = Create(teacher, "A"), b = Create(teacher, "B"), c = Create(teacher, "C");

    // Nothing dirty: a warning, success at once, nothing sent.
    Orvana::LogCapture log;
    int finished = 0;
    std::vector<std::vector<PlayFabErrorCode>> failures;
    auto onError = [&](const std::vector<PlayFabErrorCode>& codes) { failures.push_back(codes); };
    teacher.UpdateModuleModifications([&] { ++finished; }, onError);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No modifications found"));
    EXPECT_EQ(teacher.Client().PendingCalls(), 0u);

    // Three dirty groups: three writes, then one completion on the main thread.
    teacher.SetGroupModification(a, R"({"m":[1],"p":[]})");
    teacher.SetGroupModification(b, R"({"m":[2],"p":[]})");
    teacher.SetGroupModification(c, R"({"m":[3],"p":[]})");
    log.Clear();
    bool onMainThread = false;
    teacher.UpdateModuleModifications(
        [&] {
            ++finished;
            onMainThread = Orvana::Runtime::Get().IsMainThread();
        },
        onError);
    ASSERT_TRUE(Until([&] { return finished == 2; }));
    host.Step(3);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(failures.empty());
    const auto lines = Messages(log);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Completed update for ", 0) == 0; }),
              3);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Completed updates"), 1);
    EXPECT_EQ(lines.back(), "Completed updates");
    for (const auto& g : {a, b, c})
        EXPECT_EQ(teacher.Groups()->get(g)->GroupData, teacher.GroupModifications()->at(g));

    // Two dirty groups, one write refused (too long): one error call with one code; the other
    // group is clean, the refused one stays dirty.
    const std::string tooLong = R"({"m":[)" + std::string(70 * 1024, '1') + "],\"p\":[]}";
    teacher.SetGroupModification(a, R"({"m":[4],"p":[]})");
    teacher.SetGroupModification(b, tooLong);
    log.Clear();
    teacher.UpdateModuleModifications([&] { ++finished; }, onError);
    ASSERT_TRUE(Until([&] { return failures.size() == 1; }));
    host.Step(3);
    EXPECT_EQ(finished, 2);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], std::vector<PlayFabErrorCode>{PlayFabErrorCode::DataLengthExceeded});
    EXPECT_EQ(teacher.Groups()->get(a)->GroupData, R"({"m":[4],"p":[]})");
    EXPECT_NE(teacher.Groups()->get(b)->GroupData, tooLong);
    EXPECT_EQ(teacher.GroupModifications()->at(b), tooLong);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Completed with errors"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "DataLengthExceeded"));
}

TEST_P(WebSystemRules, FetchedDocumentsReplaceBothCopies) {
    PlayFabWebSystem& teacher = NewWebSystem();
    Register(teacher, "fetcher@school.test", "Fetcher");
    const EntityKeyWrapper g = Create(teacher, "Fetched");

    // No "PD" object yet: the empty document, clean.
    teacher.SetGroupModification(g, R"({"m":[9],"p":[]})");
    Counter<> arrived;
    arrived.Attach(teacher.OnGetModuleModifications());
    int results = 0;
    teacher.GetModuleModifications(
        g, [&](const auto&) { ++results; }, nullptr);
    ASSERT_TRUE(Until([&] { return arrived.count == 1; }));
    EXPECT_EQ(results, 1);
    EXPECT_EQ(teacher.GroupModifications()->at(g), PlayFabWebSystem::DEFAULT_MODULE_DATA);
    EXPECT_EQ(teacher.Groups()->get(g)->GroupData, PlayFabWebSystem::DEFAULT_MODULE_DATA);

    // A group the system has no working copy for gets none from SetGroupModification.
    teacher.SetGroupModification(EntityKeyWrapper("NOSUCHGRP0"), "{}");
    EXPECT_EQ(teacher.GroupModifications()->count(EntityKeyWrapper("NOSUCHGRP0")), 0u);

    // A failed fetch: the code's name as an error, the error callback, no event.
    PlayFabWebSystem& stranger = NewWebSystem();
    Register(stranger, "stranger@school.test", "Stranger");
    Counter<> strangerArrived;
    strangerArrived.Attach(stranger.OnGetModuleModifications());
    Orvana::LogCapture log;
    std::optional<PlayFabErrorCode> failed;
    stranger.GetModuleModifications(g, nullptr, [&](const PlayFab::PlayFabError& e) { failed = e.Error; });
    ASSERT_TRUE(Until([&] { return failed.has_value(); }));
    EXPECT_EQ(*failed, PlayFabErrorCode::NotAuthorized);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NotAuthorized"));
    EXPECT_EQ(strangerArrived.count, 0);

    // A chained listing whose requests both fail still announces the group once.
    Counter<EntityKeyWrapper> members;
    members.Attach(stranger.OnGetMembers());
    stranger.GetGroupMembersChained(g);
    ASSERT_TRUE(Until([&] { return members.count == 1; }));
    host.Step(5);
    EXPECT_EQ(members.count, 1);
}

// The server finds a group by its id in any case; the caches key on the exact text. Acting on a
// group through the lower-case spelling therefore succeeds on the backend while the caches hold
// no record under that key: the same state as a group deleted, left or relisted while the
// answer was on its way.
TEST_P(WebSystemRules, AnswersForAGroupMissingFromTheCachesChangeNothingAndDoNotFail) {
    PlayFabWebSystem& teacher = NewWebSystem();
    PlayFabWebSystem& student = NewWebSystem();
    PlayFabWebSystem& applicant = NewWebSystem();
    Register(teacher, "admin@school.test", "Admin");
    Register(student, "member@school.test", "Member");
    Register(applicant, "applicant@school.test", "Applicant");
    const EntityKeyWrapper g = Create(teacher, "Kept");
    Join(teacher, student, g);
    Counter<> applied;
    applied.Attach(applicant.OnApplyJoinSuccess());
    applicant.ApplyToJoinGroup(g.IDText());
    ASSERT_TRUE(Until([&] { return applied.count == 1; }));
    const EntityKeyWrapper gone(Lower(g.IDText()));
    const auto before = *teacher.Groups()->get(g);

    Counter<std::string, std::string> renamed;
    Counter<> accepted, removed, arrived, deleted;
    renamed.Attach(teacher.OnRenameGroup());
    accepted.Attach(teacher.OnAcceptJoinSuccess());
    removed.Attach(teacher.OnRemoveMemberSuccess());
    arrived.Attach(teacher.OnGetModuleModifications());
    deleted.Attach(teacher.OnDeleteGroup());
    teacher.RenameGroup(gone, "Renamed");
    teacher.AcceptGroupApplication(gone, applicant.UserEntity());
    teacher.RemoveGroupMember(gone, student.UserEntity(), nullptr);
    teacher.GetModuleModifications(gone, nullptr, nullptr);
    ASSERT_TRUE(Until([&] { return arrived.count == 1; }));
    EXPECT_EQ(renamed.count, 1);
    EXPECT_EQ(std::get<0>(renamed.last), "");
    EXPECT_EQ(accepted.count, 1);
    EXPECT_EQ(removed.count, 1);
    EXPECT_EQ(teacher.Groups()->get(gone), nullptr);
    EXPECT_EQ(teacher.GroupModifications()->count(gone), 0u);
    EXPECT_EQ(teacher.Groups()->get(g)->GroupName, before.GroupName);
    teacher.DeleteGroup(gone);
    ASSERT_TRUE(Until([&] { return deleted.count == 1; }));

    // Publishing a group deleted meanwhile: the deletion reaches the backend before the write
    // (writes leave through the dispatcher), whose refusal is reported; nothing else changes.
    PlayFabWebSystem& other = NewWebSystem();
    Register(other, "other-admin@school.test", "Other Admin");
    const EntityKeyWrapper h = Create(other, "Leaving");
    other.SetGroupModification(h, R"({"m":[1],"p":[]})");
    std::vector<PlayFabErrorCode> codes;
    other.UpdateModuleModifications([] { ADD_FAILURE(); },
                                    [&](const std::vector<PlayFabErrorCode>& c) { codes = c; });
    other.DeleteGroup(h);
    ASSERT_TRUE(Until([&] { return !codes.empty(); }));
    EXPECT_EQ(codes.size(), 1u);
    EXPECT_EQ(other.Groups()->get(h), nullptr);
}

TEST_P(WebSystemRules, RelistingAndWithdrawing) {
    PlayFabWebSystem& teacher = NewWebSystem();
    PlayFabWebSystem& student = NewWebSystem();
    Register(teacher, "lister@school.test", "Lister");
    Register(student, "listed@school.test", "Listed");
    const EntityKeyWrapper kept = Create(teacher, "Kept"), dropped = Create(teacher, "Dropped"),
                           third = Create(teacher, "Third");
    Join(teacher, student, kept);
    Join(teacher, student, dropped);

    // The student's first listing, with the documents; the second keeps what is known.
    Counter<> listed, documents;
    listed.Attach(student.OnGetGroups());
    documents.Attach(student.OnGetModuleModifications());
    student.GetGroups(true);
    ASSERT_TRUE(Until([&] { return documents.count == 2; }));
    const std::string droppedName = student.Groups()->get(dropped)->GroupName;
    Counter<EntityKeyWrapper> members;
    members.Attach(student.OnGetMembers());
    student.GetGroupMembers(kept);
    ASSERT_TRUE(Until([&] { return members.count == 1; }));
    ASSERT_TRUE(student.Groups()->get(kept)->Members);

    // Removed from one group by the teacher: the next listing drops it, its name stays.
    Counter<> removed;
    removed.Attach(teacher.OnRemoveMemberSuccess());
    teacher.RemoveGroupMember(dropped, student.UserEntity(), nullptr);
    ASSERT_TRUE(Until([&] { return removed.count == 1; }));
    student.GetGroups(false);
    ASSERT_TRUE(Until([&] { return listed.count == 2; }));
    EXPECT_EQ(documents.count, 2); // no chain: no documents fetched
    EXPECT_EQ(student.Groups()->get(dropped), nullptr);
    EXPECT_TRUE(student.GroupNames()->contains(droppedName));
    EXPECT_EQ(student.GroupModifications()->count(dropped), 1u);
    ASSERT_NE(student.Groups()->get(kept), nullptr);
    EXPECT_TRUE(student.Groups()->get(kept)->Members);
    EXPECT_EQ(student.Groups()->get(kept)->GroupData, PlayFabWebSystem::DEFAULT_MODULE_DATA);

    // Applications to two groups; withdrawing one leaves the other.
    Counter<> applied, outgoing, withdrawn;
    applied.Attach(student.OnApplyJoinSuccess());
    outgoing.Attach(student.OnGetOutgoingApplicationsSuccess());
    withdrawn.Attach(student.OnRemoveApplicationSuccess());
    student.ApplyToJoinGroup(dropped.IDText());
    student.ApplyToJoinGroup(third.IDText());
    ASSERT_TRUE(Until([&] { return applied.count == 2; }));
    student.GetOutgoingApplications();
    ASSERT_TRUE(Until([&] { return outgoing.count == 1; }));
    ASSERT_EQ(student.OutgoingApplications()->size(), 2u);
    student.RemoveGroupApplication(dropped, student.UserEntity());
    ASSERT_TRUE(Until([&] { return withdrawn.count == 1; }));
    ASSERT_EQ(student.OutgoingApplications()->size(), 1u);
    EXPECT_EQ(student.OutgoingApplications()->front().Group.Id, third.IDText());

    // Withdrawing again: the backend's code reaches the error event.
    Counter<PlayFabErrorCode> failed;
    failed.Attach(student.OnRemoveApplicationError());
    student.RemoveGroupApplication(dropped, student.UserEntity());
    ASSERT_TRUE(Until([&] { return failed.count == 1; }));
    EXPECT_EQ(std::get<0>(failed.last), PlayFabErrorCode::GroupApplicationNotFound);
}

INSTANTIATE_TEST_SUITE_P(Backends, WebSystemRules,
                         ::testing::Values(OrvanaTest::Backend::Sqlite, OrvanaTest::Backend::Postgres),
                         BackendName);

} // namespace
