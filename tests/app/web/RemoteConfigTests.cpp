// Remote values over the backend's remote configuration: reads before and after the start-up
// fetch, a failed fetch, and the marked fields of a configurable component.
#include "AppTestSupport.h"
#include "TestServer.h"

#include "Remoting/RemoteConfigUtility.h"
#include "Remoting/RemoteConfigurableComponent.h"
#include "Remoting/RemoteValues.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/SceneManager.h>
#include <Orvana/Core/Serialization.h>
#include <PlayFab/PlayFabClient.h>
#include <PlayFab/PlayFabSettings.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using namespace Remoting;
using Orvana::LogLevel;

std::string g_configFile;

class Gauge : public RemoteConfigurableComponent {
public:
    float MaxSpeed = 99;
    int Lives = 99;
    bool Fancy = false;
    std::string Greeting = "unset";
    int Unfilled = 11;   // a plain mark fills nothing
    float Mismatch = 12; // an int mark on a float field fills nothing
    static inline std::string Motto = "unset";
};

class RemoteConfig : public OrvanaAppTest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RemoteConfigUtility::Reset();
        g_configFile = (scratch / "remote.json").string();
        std::ofstream(g_configFile) << R"({"lives": 7, "max_speed": 2.5, "fancy": true, "greeting": "hello",
            "motto": {"Type": "string", "Value": "carpe diem"}, "count": 3})";
        server = std::make_unique<OrvanaTest::TestServer>(
            OrvanaTest::Backend::Sqlite,
            [](Orvana::Server::BackendServer::Options& o) { o.RemoteConfigFile = g_configFile; });
        Orvana::SceneManager::CreateScene("Test");
        Orvana::TypeBuilder<Gauge>("Gauge").Base<RemoteConfigurableComponent>();
        static bool marked = false;
        if (!marked) {
            marked = true;
            RemoteConfigurableComponent::Mark(&Gauge::MaxSpeed, RemoteFloatAttribute("max_speed"));
            RemoteConfigurableComponent::Mark(&Gauge::Lives, RemoteIntAttribute("lives"));
            RemoteConfigurableComponent::Mark(&Gauge::Fancy, RemoteBoolAttribute("fancy"));
            RemoteConfigurableComponent::Mark(&Gauge::Greeting, RemoteStringAttribute("greeting"));
            RemoteConfigurableComponent::Mark(&Gauge::Unfilled, RemoteVarAttribute("count"));
            RemoteConfigurableComponent::Mark(&Gauge::Mismatch, RemoteIntAttribute("count"));
            RemoteConfigurableComponent::MarkStatic<Gauge>(&Gauge::Motto, RemoteStringAttribute("motto"));
        }
    }
    void TearDown() override {
        PlayFab::PlayFabSettings::Shutdown();
        RemoteConfigUtility::Reset();
        AppTest::TearDown();
        server.reset();
    }
    void UseEndpoint(const std::string& endpoint) {
        WriteContent("Resources/AppSystems.asset",
                     R"({"type": "AppSystems", "WebSystem": {"$type": "PlayFabWebSystem",
            "TITLE_ID": ")" +
                         server->TitleId() + R"(", "Endpoint": ")" + endpoint + R"("}})");
    }
    bool FetchAndWait() {
        RemoteConfigUtility::Fetch();
        for (int i = 0; i < 5000 && PlayFab::PlayFabSettings::Instance().PendingCalls() > 0; ++i) {
            host.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        host.Step(1);
        return PlayFab::PlayFabSettings::Instance().PendingCalls() == 0;
    }
    std::unique_ptr<OrvanaTest::TestServer> server;
};

TEST_F(RemoteConfig, ValuesReadFallbacksUntilFetchedAndKeepWhatArrived) {
    UseEndpoint("http://127.0.0.1:" + std::to_string(server->Port()));
    RemoteInt lives("lives", 5);
    RemoteString missing("missing", "fallback");
    Orvana::LogCapture log;

    EXPECT_EQ(lives.Value(), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Getting unfetched variable lives"));
    // Loaded before the fetch: marked fields get the zero value, not what they held.
    auto* early = Orvana::SceneObject::Create("Early")->AddComponent<Gauge>();
    EXPECT_EQ(early->MaxSpeed, 0.0f);
    EXPECT_EQ(early->Lives, 0);
    EXPECT_EQ(early->Greeting, "");

    log.Clear();
    ASSERT_TRUE(FetchAndWait());
    ASSERT_TRUE(RemoteConfigUtility::Fetched());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Fetching configs"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Fetch success"));
    EXPECT_EQ(lives.Value(), 7);
    EXPECT_EQ(lives._defaultValue, 7);
    log.Clear();
    EXPECT_EQ(missing.Value(), "fallback");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Key does not exist missing"));
    float speed = 1;
    EXPECT_EQ(RemoteConfigUtility::GetFloat("max_speed", speed), 2.5f);
    EXPECT_EQ(speed, 2.5f);

    auto* late = Orvana::SceneObject::Create("Late")->AddComponent<Gauge>();
    EXPECT_EQ(late->MaxSpeed, 2.5f);
    EXPECT_EQ(late->Lives, 7);
    EXPECT_TRUE(late->Fancy);
    EXPECT_EQ(late->Greeting, "hello");
    EXPECT_EQ(late->Unfilled, 11);
    EXPECT_EQ(late->Mismatch, 12.0f);
    EXPECT_EQ(Gauge::Motto, "carpe diem");
}

TEST_F(RemoteConfig, AFailedFetchLeavesEverythingUnfetched) {
    UseEndpoint("http://127.0.0.1:1"); // nothing listens there
    ASSERT_TRUE(FetchAndWait());
    EXPECT_FALSE(RemoteConfigUtility::Fetched());
    Orvana::LogCapture log;
    bool flag = true;
    EXPECT_TRUE(RemoteConfigUtility::GetBool("fancy", flag));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Getting unfetched variable fancy"));
}

} // namespace
