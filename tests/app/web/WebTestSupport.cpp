#include "WebTestSupport.h"

#include "AppTypes.h"
#include "Systems/AppSystems.h"
#include "Utils/ThreadSync.h"

#include <Orvana/Core/SceneManager.h>

namespace OrvanaWebTest {

std::string BackendName(const ::testing::TestParamInfo<OrvanaTest::Backend>& info) {
    return info.param == OrvanaTest::Backend::Sqlite ? "Sqlite" : "Postgres";
}

std::vector<std::string> Messages(const Orvana::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& e : log.Entries())
        if (e.level != Orvana::LogLevel::Exception) out.push_back(e.message);
    return out;
}

void WebTest::SetUp() {
    if (GetParam() == OrvanaTest::Backend::Postgres && OrvanaTest::PostgresUrl().empty())
        GTEST_SKIP() << "ORVANA_TEST_PG is not set";
    AppTest::SetUp();
    Orvana::SceneManager::CreateScene("Test");
    Utils::ThreadSync::Initialize();
    server = std::make_unique<OrvanaTest::TestServer>(GetParam());
}

void WebTest::TearDown() {
    // Before the runtime goes: each system removes its frame hook.
    webSystems.clear();
    if (server) AppTest::TearDown();
    server.reset();
}

bool WebTest::Until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        host.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

PlayFabWebSystem& WebTest::NewWebSystem() {
    auto web = std::make_unique<PlayFabWebSystem>();
    web->TITLE_ID = server->TitleId();
    web->Endpoint = "http://127.0.0.1:" + std::to_string(server->Port());
    web->Initialize();
    webSystems.push_back(std::move(web));
    return *webSystems.back();
}

void WebTest::StartRegistry() {
    WriteContent("Resources/Modules/Optics.asset",
                 R"({"type": "ModuleData", "IsEnabled": true, "Title": "Optics"})");
    WriteContent("Resources/Modules/Waves.asset", R"({"type": "ModuleData", "Title": "Waves"})");
    WriteContent("Resources/Pages/Lens.asset", R"({"type": "DefaultPageData", "Title": "Lens"})");
    WriteContent("Resources/Pages/Mirror.asset", R"({"type": "DefaultPageData", "Title": "Mirror"})");
    WriteContent("Resources/ModuleIDSet.asset", R"({"type": "ModuleIDSet", "Entries": [
        [3, {"$asset": "Modules/Optics"}], [7, {"$asset": "Modules/Waves"}]]})");
    WriteContent("Resources/PageIDSet.asset", R"({"type": "PageIDSet", "Entries": [
        [12, {"$asset": "Pages/Lens"}], [5, {"$asset": "Pages/Mirror"}]]})");
    WriteContent("Resources/AppSystems.asset", R"({"type": "AppSystems",
        "DataSystem": {"$type": "DataSystem"}, "EditModeSystem": {"$type": "EditModeSystem"},
        "SaveSystem": {"$type": "SaveSystem", "SavePath": "PersistentDataPath"},
        "Serializer": {"$type": "DataSerializer"}, "Deserializer": {"$type": "DataDeserializer"},
        "WebSystem": {"$type": "PlayFabWebSystem", "TITLE_ID": ")" +
                                                   server->TitleId() +
                                                   R"(", "Endpoint": "http://127.0.0.1:)" +
                                                   std::to_string(server->Port()) + R"("}})");
    Orvana::Systems::AppSystems::Init();
    ASSERT_NE(Orvana::Systems::AppSystems::Instance(), nullptr) << Orvana::Resources::LastError();
}

PlayFabWebSystem& WebTest::RegistryWeb() {
    return *dynamic_cast<PlayFabWebSystem*>(Orvana::Systems::AppSystems::Instance()->WebSystem.get());
}

void WebTest::Register(PlayFabWebSystem& web, const std::string& email, const std::string& name) {
    Counter<std::string> ok;
    Counter<PlayFab::PlayFabErrorCode> failed;
    ok.Attach(web.OnLoginSuccess());
    failed.Attach(web.OnLoginError());
    web.RegisterUser(email, name, PASSWORD);
    ASSERT_TRUE(Until([&] { return ok.count + failed.count > 0; }));
    ASSERT_EQ(ok.count, 1) << "registration of " << email << " failed";
}

void WebTest::Login(PlayFabWebSystem& web, const std::string& email) {
    Counter<std::string> ok;
    Counter<PlayFab::PlayFabErrorCode> failed;
    ok.Attach(web.OnLoginSuccess());
    failed.Attach(web.OnLoginError());
    web.LoginUser(email, PASSWORD);
    ASSERT_TRUE(Until([&] { return ok.count + failed.count > 0; }));
    ASSERT_EQ(ok.count, 1) << "sign-in of " << email << " failed";
}

} // namespace OrvanaWebTest
