// The delete and leave confirmations against a real backend: each waits for its own request,
// ends on the group list, and shows a refusal in a toast.
#include "GroupPopups.h"
#include "WebTestSupport.h"

#include <Orvana/Core/SceneManager.h>
#include <PlayFab/PlayFabClient.h>

using namespace OrvanaWebTest;

namespace {

class GroupPopupsTest : public WebTest {
protected:
    EntityKeyWrapper Create(PlayFabWebSystem& admin, const std::string& name) {
        Counter<EntityKeyWrapper> created;
        created.Attach(admin.OnCreateGroup());
        admin.CreateGroup(name);
        EXPECT_TRUE(Until([&] { return created.count == 1; }));
        return std::get<0>(created.last);
    }
};

TEST_P(GroupPopupsTest, ConfirmationsWaitForTheirOwnRequestAndEndOnTheGroupList) {
    StartRegistry();
    PlayFabWebSystem& teacher = RegistryWeb();
    PlayFabWebSystem& student = NewWebSystem();
    Register(teacher, "popups@school.test", "Popup Teacher");
    Register(student, "popped@school.test", "Popped Student");
    const EntityKeyWrapper kept = Create(teacher, "Kept"), gone = Create(teacher, "Gone");
    Counter<> applied, accepted, removed;
    applied.Attach(student.OnApplyJoinSuccess());
    accepted.Attach(teacher.OnAcceptJoinSuccess());
    removed.Attach(teacher.OnRemoveMemberSuccess());
    student.ApplyToJoinGroup(kept.IDText());
    ASSERT_TRUE(Until([&] { return applied.count == 1; }));
    teacher.AcceptGroupApplication(kept, student.UserEntity());
    ASSERT_TRUE(Until([&] { return accepted.count == 1; }));

    GroupPopups ui = GroupPopups::Build(*Orvana::SceneManager::GetSceneAt(0));
    ui.OpenEditing();
    // Removing a member from the editing screen is not this user leaving: the screen stays.
    teacher.RemoveGroupMember(kept, student.UserEntity(), nullptr);
    ASSERT_TRUE(Until([&] { return removed.count == 1; }));
    EXPECT_EQ(ui.Current(), "GroupEdit");

    // Deleting: the waiting screen, then the group list with nothing to go back to.
    ui.ConfirmDelete(gone);
    EXPECT_EQ(ui.Current(), "Working");
    ui.ConfirmDelete(gone); // a second press while the first is on its way sends nothing more
    EXPECT_EQ(teacher.Client().PendingCalls(), 1u);
    ASSERT_TRUE(Until([&] { return ui.Current() == "GroupList"; }));
    EXPECT_EQ(ui.HistorySize(), 0u);

    // Deleting it again: the backend refuses; back on the popup, the refusal in a toast.
    ui.OpenEditing();
    ui.ConfirmDelete(gone);
    ASSERT_TRUE(Until([&] { return ui.Current() != "Working"; }));
    EXPECT_EQ(ui.Current(), "DeleteGroup");
    EXPECT_FALSE(GroupPopups::ToastText().empty());

    // The only administrator may not leave: back on the popup, with the refusal.
    ui.OpenEditing();
    ui.ConfirmLeave(kept);
    ASSERT_TRUE(Until([&] { return ui.Current() != "Working"; }));
    EXPECT_EQ(ui.Current(), "LeaveGroup");
    EXPECT_NE(GroupPopups::ToastText().find("NotAuthorized"), std::string::npos) << GroupPopups::ToastText();
}

INSTANTIATE_TEST_SUITE_P(Backends, GroupPopupsTest,
                         ::testing::Values(OrvanaTest::Backend::Sqlite, OrvanaTest::Backend::Postgres),
                         BackendName);

} // namespace
