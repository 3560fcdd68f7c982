// The refresh components on a signed-in device, and where the backend is: the embedded server,
// the deployment's overrides and the refusal of unencrypted remote addresses.
#include "WebTestSupport.h"

#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "Systems/Web/BackendSettings.h"
#include "Systems/Web/EmbeddedBackend.h"
#include "Systems/Web/GetGroupsOnActivate.h"
#include "Systems/Web/GetModificationsOnActivate.h"
#include "Utils/AppFolders.h"

#include <PlayFab/PlayFabClient.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace OrvanaWebTest;
using namespace Orvana::Systems::Web;
using Orvana::LogLevel;

namespace {

class RefreshComponents : public WebTest {
protected:
    // Compares whole lines, so "Getting groups" does not also count "Completed getting groups" or
    // the lines about a group's modifications.
    int Count(const Orvana::LogCapture& log, const std::string& line) {
        auto lines = Messages(log);
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_P(RefreshComponents, FetchOnActivationAndAgainAPeriodAfterEachAnswerWhileShown) {
    StartRegistry();
    PlayFabWebSystem& web = RegistryWeb();
    Register(web, "refresher@school.test", "Refresher");
    Counter<EntityKeyWrapper> created;
    created.Attach(web.OnCreateGroup());
    web.CreateGroup("Refreshed");
    ASSERT_TRUE(Until([&] { return created.count == 1; }));
    const EntityKeyWrapper group = std::get<0>(created.last);
    // The modifications component fetches for the current group, so one has to be set before the
    // screen is shown.
    Orvana::Systems::AppSystems::Instance()->DataSystem->SetCurrentGroup(group);

    Orvana::LogCapture log;
    auto* object = Orvana::SceneObject::Create("Screen");
    // Inactive while the components are added, so that Periodic and Period are in place before the
    // first activation starts fetching.
    object->SetActive(false);
    auto* groups = object->AddComponent<GetGroupsOnActivate>();
    auto* mods = object->AddComponent<GetModificationsOnActivate>();
    groups->Periodic = false;
    mods->Periodic = true;
    mods->Period = 0.5f; // five frames of the host

    object->SetActive(true);
    const std::string modsLine = "Getting group " + group.IDText() + " modifications";
    // Three lines mean the fetch on activation and at least two repeats. In the same time the
    // group list, which is not periodic, is fetched once.
    ASSERT_TRUE(Until([&] { return Count(log, modsLine) >= 3; }));
    EXPECT_EQ(Count(log, "Getting groups"), 1);

    // Hidden: the repetition stops at the next answer.
    object->SetActive(false);
    ASSERT_TRUE(Until([&] { return web.Client().PendingCalls() == 0; }));
    // Twelve frames are more than two periods of five, enough for a repeat that was already due to
    // run out. The count is taken after that, and the next 20 frames, four periods, must not add
    // to it.
    host.Step(12);
    ASSERT_TRUE(Until([&] { return web.Client().PendingCalls() == 0; }));
    const int afterHiding = Count(log, modsLine);
    host.Step(20);
    EXPECT_EQ(Count(log, modsLine), afterHiding);

    // Shown again: a fresh fetch each; the group list still only once per activation.
    object->SetActive(true);
    // The log still holds the first activation, so two completed fetches in total mean one for
    // each time the screen was shown.
    ASSERT_TRUE(Until([&] { return Count(log, "Completed getting groups") == 2; }));
    host.Step(20);
    ASSERT_TRUE(Until([&] { return web.Client().PendingCalls() == 0; }));
    EXPECT_EQ(Count(log, "Getting groups"), 2);
    EXPECT_GT(Count(log, modsLine), afterHiding);
}

INSTANTIATE_TEST_SUITE_P(Backends, RefreshComponents,
                         ::testing::Values(OrvanaTest::Backend::Sqlite, OrvanaTest::Backend::Postgres),
                         BackendName);

class BackendPlace : public OrvanaAppTest::AppTest {
protected:
    void TearDown() override {
        // The embedded server and the environment variable belong to the process, so both would
        // leak into the next test. The server goes before the base tear-down, as its database lies
        // in the app's persistent folder.
        EmbeddedBackend::Stop();
        unsetenv("ORVANA_BACKEND_ENDPOINT");
        AppTest::TearDown();
    }
};

TEST_F(BackendPlace, EmbeddedRunsInProcessOnLoopbackWithItsDatabaseInThePersistentFolder) {
    std::string error;
    const BackendSettings settings = BackendSettings::Resolve({"ORVANA", "embedded", ""});
    // Resolving only picks the values; turning them into client settings is what yields a loopback
    // address for "embedded" and reports a failure through `error`.
    const auto client = settings.ToClientSettings(error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_TRUE(IsLoopbackUrl(client.GetBaseUrl())) << client.GetBaseUrl();
    EXPECT_TRUE(
        std::filesystem::exists(Utils::AppFolders::PersistentDataPath() / "Backend" / "backend.sqlite"));
    // One server per process.
    EXPECT_EQ(EmbeddedBackend::EnsureStarted("ORVANA", error), client.GetBaseUrl());

    PlayFab::PlayFabClient web(client);
    bool registered = false;
    web.RegisterPlayFabUser(
        {.Email = "local@school.test",
         .Password = "secret12",
         .DisplayName = "Local",
         .RequireBothUsernameAndEmail = false},
        [&](const auto&) { registered = true; }, nullptr);
    // The client is driven by Update, so the loop has to keep calling it. 2000 rounds of 5 ms
    // limit the wait to roughly ten seconds; with no error handler given, a failed registration
    // shows up as the flag still being false.
    for (int i = 0; i < 2000 && !registered; ++i) {
        web.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(registered);
}

TEST_F(BackendPlace, DeploymentOverridesAndUnencryptedRemoteAddresses) {
    // An output stream does not create missing folders. The unnamed stream below is closed at the
    // end of its statement, so the file is complete before it is read.
    std::filesystem::create_directories(Utils::AppFolders::PersistentDataPath());
    std::ofstream(Utils::AppFolders::PersistentDataPath() / "backend.json")
        << R"({"TitleId": "SCHOOL", "Endpoint": "https://a.example"})";
    // The file in the persistent folder wins over the values passed in, for the title and the
    // endpoint alike.
    BackendSettings s = BackendSettings::Resolve({"ORVANA", "embedded", ""});
    EXPECT_EQ(s.TitleId, "SCHOOL");
    EXPECT_EQ(s.Endpoint, "https://a.example");
    // The environment variable wins over the file, which is still in place.
    setenv("ORVANA_BACKEND_ENDPOINT", "https://b.example", 1);
    EXPECT_EQ(BackendSettings::Resolve({"ORVANA", "embedded", ""}).Endpoint, "https://b.example");

    struct Case {
        std::string endpoint;
        bool refused;
    };
    for (const Case& c : std::vector<Case>{{"https://school.example.org", false},
                                           {"http://127.0.0.1:8080", false},
                                           {"http://localhost:8080/", false},
                                           {"http://[::1]:9000", false},
                                           {"http://school.example.org", true},
                                           {"http://127.0.0.1.evil.example", true},
                                           {"http://localhost@evil.example", true},
                                           {"ftp://school.example.org", true}}) {
        std::string error;
        const auto client = BackendSettings{"T", c.endpoint, ""}.ToClientSettings(error);
        EXPECT_EQ(!error.empty(), c.refused) << c.endpoint;
        if (c.refused) {
            EXPECT_TRUE(client.GetBaseUrl().empty()) << c.endpoint; // calls fail, nothing is sent
        }
    }
}

} // namespace
