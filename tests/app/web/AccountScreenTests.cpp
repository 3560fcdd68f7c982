// The account screen's sign-out paths and the registration form's own password check, on the
// registry's web system against a real backend.
#include "WebTestSupport.h"

#include "AccountForm.h"

#include <Orvana/Core/SceneManager.h>
#include <Orvana/Platform/Preferences.h>
#include <PlayFab/PlayFabClient.h>

#include <chrono>
#include <thread>

using namespace OrvanaWebTest;
using Orvana::Platform::Preferences;

namespace {

class AccountScreen : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        if (IsSkipped()) return;
        Preferences::SetShared(std::make_unique<Preferences>(scratch / "prefs.json"));
    }
    void BuildScreen(bool loginTab) {
        ui = AccountForm::Build(*Orvana::SceneManager::GetSceneAt(0), loginTab);
    }

    AccountForm ui;
};

TEST_P(AccountScreen, ARefusedSessionSignsOutAndTheFormSaysWhy) {
    // Tokens that expire after a second stand for a server that no longer knows the session.
    server =
        std::make_unique<OrvanaTest::TestServer>(GetParam(), [](Orvana::Server::BackendServer::Options& o) {
            o.TokenLifetime = std::chrono::seconds(1);
        });
    StartRegistry();
    BuildScreen(false);
    PlayFabWebSystem& web = RegistryWeb();
    Counter<std::string> signedOut;
    signedOut.Attach(web.OnSignOut());
    Counter<std::string> signedIn;
    signedIn.Attach(web.OnLoginSuccess());
    ui.Submit("expiring@school.test", PASSWORD);
    ASSERT_TRUE(Until([&] { return signedIn.count == 1; }));
    EXPECT_FALSE(ui.ErrorShown());

    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    Counter<> groups;
    groups.Attach(web.OnGetGroups());
    web.GetGroups(false);
    ASSERT_TRUE(Until([&] { return signedOut.count == 1; }));
    EXPECT_EQ(std::get<0>(signedOut.last), PlayFabWebSystem::SESSION_EXPIRED_TERM);
    EXPECT_EQ(groups.count, 0);
    EXPECT_FALSE(web.IsLoggedIn());
    EXPECT_FALSE(web.Client().IsClientLoggedIn());
    EXPECT_EQ(web.Groups(), nullptr);
    EXPECT_TRUE(ui.ErrorShown());
    EXPECT_EQ(ui.ErrorTerm(), "Login/SessionExpired");

    // The guard lets a new sign-in through.
    ui.SetTabs(true, false);
    ui.Submit("expiring@school.test", PASSWORD);
    ASSERT_TRUE(Until([&] { return signedIn.count == 2; }));
    EXPECT_TRUE(web.IsLoggedIn());
    EXPECT_EQ(signedOut.count, 1);
}

TEST_P(AccountScreen, SignOutForgetsTheSessionAndKeepsTheAddressOnlyWhenRemembered) {
    StartRegistry();
    BuildScreen(false);
    PlayFabWebSystem& web = RegistryWeb();
    for (bool remember : {false, true}) {
        SCOPED_TRACE(remember ? "remembered" : "not remembered");
        const std::string email = remember ? "kept@school.test" : "forgotten@school.test";
        ui.SetTabs(false, remember);
        Counter<std::string> signedIn;
        signedIn.Attach(web.OnLoginSuccess());
        ui.Submit(email, PASSWORD);
        ASSERT_TRUE(Until([&] { return signedIn.count == 1; }));
        Counter<EntityKeyWrapper> created;
        created.Attach(web.OnCreateGroup());
        web.CreateGroup("Class");
        ASSERT_TRUE(Until([&] { return created.count == 1; }));
        ASSERT_NE(web.Groups(), nullptr);
        EXPECT_EQ(Preferences::Shared().GetString("Login", ""), remember ? email : "");

        Counter<std::string> signedOut;
        signedOut.Attach(web.OnSignOut());
        ui.SignOut();
        EXPECT_EQ(signedOut.count, 1);
        EXPECT_EQ(std::get<0>(signedOut.last), "");
        EXPECT_FALSE(web.IsLoggedIn());
        EXPECT_FALSE(web.Client().IsClientLoggedIn());
        EXPECT_FALSE(web.Client().IsEntityLoggedIn());
        EXPECT_EQ(web.Groups(), nullptr);
        EXPECT_EQ(web.GroupModifications(), nullptr);
        EXPECT_FALSE(web.UserProfile());
        EXPECT_FALSE(ui.ErrorShown());
        EXPECT_EQ(Preferences::Shared().GetString("Login", ""), remember ? email : "");
        // Signed out, guarded calls send nothing; a second sign-out does nothing.
        web.CreateGroup("Other");
        EXPECT_EQ(web.Client().PendingCalls(), 0u);
        ui.SignOut();
        EXPECT_EQ(signedOut.count, 1);
    }
}

TEST_P(AccountScreen, AShortRegistrationPasswordIsRefusedOnTheForm) {
    StartRegistry();
    BuildScreen(false);
    PlayFabWebSystem& web = RegistryWeb();
    ui.Submit("short@school.test", "12345");
    EXPECT_TRUE(ui.ErrorShown());
    EXPECT_EQ(ui.ErrorTerm(), "PlayFab/ErrorCode/InvalidPassword");
    EXPECT_EQ(web.Client().PendingCalls(), 0u);

    // Six characters count as code points, not bytes: "čřžýá" is five.
    ui.Submit("short@school.test", "\xC4\x8D\xC5\x99\xC5\xBE\xC3\xBD\xC3\xA1");
    EXPECT_EQ(web.Client().PendingCalls(), 0u);

    Counter<std::string> signedIn;
    signedIn.Attach(web.OnLoginSuccess());
    ui.Submit("short@school.test", "123456");
    EXPECT_GT(web.Client().PendingCalls(), 0u);
    ASSERT_TRUE(Until([&] { return signedIn.count == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Backends, AccountScreen,
                         ::testing::Values(OrvanaTest::Backend::Sqlite, OrvanaTest::Backend::Postgres),
                         BackendName);

} // namespace
