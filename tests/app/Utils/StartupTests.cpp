#include "AppTestSupport.h"
#include "AppTypes.h"
#include "FakeServices.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "Systems/EditMode/IEditModeSystem.h"
#include "Systems/Performance/IPerformanceSystem.h"
#include "Systems/PlayMode/PlayModeSystem.h"
#include "Systems/Web/IWebSystem.h"
#include "Utils/ApplicationUtils.h"
#include "Utils/AwakeFixer.h"
#include "Utils/FixedBehaviour.h"
#include "Utils/PortraitStack.h"
#include "Utils/Singleton.h"
#include "Utils/SplashScreenController.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/Scene.h>
#include <Orvana/Core/SceneManager.h>
#include <Orvana/Core/Serialization.h>

#include <array>
#include <chrono>
#include <thread>

namespace {

using namespace OrvanaAppTest;
using namespace Orvana;
using OrvanaAppTest::g_calls;
using Systems::AppSystems;

// Records its set-up calls; "Name.OnAwake".
class SetUpRecorder : public Utils::FixedBehaviour {
protected:
    void OnAwake() override { g_calls.push_back(GetSceneObject()->Name() + ".OnAwake"); }
};
class Registered : public Utils::Singleton<Registered> {};

// A counting data asset, to see Initialize run once per load.
class CountedAsset : public Utils::SingletonDataAsset<CountedAsset> {
public:
    void Initialize() override { ++initializations; }
    static inline int initializations = 0;
};

class StartupTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        g_calls.clear();
        TypeBuilder<FakePerformance>("FakePerformance")
            .Field("TargetFrameRate", &FakePerformance::TargetFrameRate);
        TypeBuilder<FakeWeb>("FakeWeb");
        TypeBuilder<FakeData>("FakeData");
        TypeBuilder<FakeEditMode>("FakeEditMode");
        TypeBuilder<SetUpRecorder>("SetUpRecorder").Base<Utils::FixedBehaviour>();
        TypeBuilder<Registered>("Registered").Base<Utils::SingletonBase>();
        TypeBuilder<CountedAsset>("CountedAsset").Base<Asset>();
        CountedAsset::initializations = 0;
    }
};

TEST_F(StartupTest, InitRunsTheServicesInOrder) {
    WriteContent("Resources/AppSystems.asset", R"({"type": "AppSystems",
        // Slots in a different order than Init's, to show the order is Init's own.
        "EditModeSystem": {"$type": "FakeEditMode"},
        "DataSystem": {"$type": "FakeData"},
        "WebSystem": {"$type": "FakeWeb"},
        "PerformanceSystem": {"$type": "FakePerformance", "TargetFrameRate": 30},
        "PlayModeSystem": {"$type": "PlayModeSystem"}})");
    AppSystems::Init();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"performance 30", "web", "data with web", "edit mode with data"}));
    auto* data = dynamic_cast<FakeData*>(AppSystems::Instance()->DataSystem.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->receivedWeb, AppSystems::Instance()->WebSystem.get());
    EXPECT_NE(dynamic_cast<Systems::PlayMode::PlayModeSystem*>(AppSystems::Instance()->PlayModeSystem.get()),
              nullptr);
}

TEST_F(StartupTest, InitSkipsEmptySlots) {
    WriteContent("Resources/AppSystems.asset", R"({"type": "AppSystems",
        "PerformanceSystem": {"$type": "FakePerformance"}, "DataSystem": {"$type": "FakeData"},
        "EditModeSystem": {"$type": "FakeEditMode"}})");
    AppSystems::Init();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"performance 0", "data with no web", "edit mode with data"}));
}

TEST_F(StartupTest, InitWithoutTheAssetLogsAndInitializesNothing) {
    LogCapture log;
    AppSystems::Init();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AppSystems could not be loaded"));
}

TEST_F(StartupTest, AServiceOfTheWrongKindIsALoadError) {
    WriteContent("Resources/AppSystems.asset",
                 R"({"type": "AppSystems", "WebSystem": {"$type": "FakeData"}})");
    LogCapture log;
    EXPECT_EQ(AppSystems::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AppSystems.asset"));
}

TEST_F(StartupTest, SingletonDataAssetInitializesOncePerLoadAndRetriesWhenMissing) {
    EXPECT_EQ(CountedAsset::Instance(), nullptr);
    WriteContent("Resources/CountedAsset.asset", R"({"type": "CountedAsset"})");
    CountedAsset* first = CountedAsset::Instance();
    ASSERT_NE(first, nullptr) << "a missing asset is tried again on the next access";
    EXPECT_EQ(CountedAsset::Instance(), first);
    EXPECT_EQ(CountedAsset::initializations, 1);
    Object::DestroyImmediate(first); // a destroyed asset counts as absent
    CountedAsset* second = CountedAsset::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CountedAsset::initializations, 2);
}

TEST_F(StartupTest, HiddenFixedBehaviourIsSetUpByTheScenePassOnlyOnce) {
    WriteContent("Scenes/First.scene", R"({"objects": [
        {"name": "Shown", "components": [{"type": "SetUpRecorder"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "SetUpRecorder"}],
         "children": [{"name": "Deep", "components": [{"type": "SetUpRecorder"}]}]}]})");
    Runtime::Get().AddStartupHook(&Utils::AwakeFixer::FixInitializeScene);
    SceneManager::LoadScene("First");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Shown.OnAwake", "Hidden.OnAwake", "Deep.OnAwake"}));
    SceneManager::GetActiveScene()->Find("Hidden")->SetActive(true);
    EXPECT_EQ(g_calls.size(), 3u) << "showing the object later does not set it up again";

    // Later scenes get the pass too (the fixer stays subscribed), and a fresh component runs
    // its own set-up.
    g_calls.clear();
    SceneManager::LoadScene("First");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Shown.OnAwake", "Hidden.OnAwake", "Deep.OnAwake"}));
}

TEST_F(StartupTest, ComponentDestroyedBeforeThePassIsSkipped) {
    WriteContent("Scenes/First.scene", R"({"objects": [
        {"name": "Hidden", "active": false, "components": [{"type": "SetUpRecorder"}, {"type": "SetUpRecorder"}]}]})");
    Scene* scene = SceneManager::LoadScene("First");
    auto* hidden = scene->Find("Hidden");
    Object::DestroyImmediate(hidden->Components()[0].get());
    Utils::AwakeFixer::OnSceneLoaded(scene, LoadSceneMode::Single);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Hidden.OnAwake"}));
}

TEST_F(StartupTest, SecondSingletonWithoutReplaceRemovesItsObject) {
    WriteContent("Scenes/First.scene", R"({"objects": [
        {"name": "A", "components": [{"type": "Registered"}]},
        {"name": "B", "children": [{"name": "Child"}], "components": [{"type": "Registered"}]}]})");
    Scene* scene = SceneManager::LoadScene("First");
    ASSERT_NE(Registered::Instance(), nullptr);
    EXPECT_EQ(Registered::Instance()->GetSceneObject()->Name(), "A");
    EXPECT_EQ(scene->Find("B"), nullptr) << "the second instance goes with its whole object";
    EXPECT_EQ(scene->RootCount(), 1);
}

TEST_F(StartupTest, ReplaceWithNewestHandsTheRegistrationOver) {
    WriteContent("Scenes/First.scene", R"({"objects": [
        {"name": "A", "components": [{"type": "Registered", "ReplaceWithNewest": true}]},
        {"name": "B", "components": [{"type": "Registered", "ReplaceWithNewest": true}]}]})");
    Scene* scene = SceneManager::LoadScene("First");
    ASSERT_NE(Registered::Instance(), nullptr);
    EXPECT_EQ(Registered::Instance()->GetSceneObject()->Name(), "B");
    Object::DestroyImmediate(scene->Find("A"));
    ASSERT_NE(Registered::Instance(), nullptr) << "the older instance's end leaves the newer registration";
    Object::DestroyImmediate(scene->Find("B"));
    EXPECT_EQ(Registered::Instance(), nullptr);
}

TEST_F(StartupTest, PersistentSingletonSurvivesSceneChanges) {
    WriteContent(
        "Scenes/First.scene",
        R"({"objects": [{"name": "A", "components": [{"type": "Registered", "IsPersistent": true}]}]})");
    WriteContent("Scenes/Second.scene", R"({"objects": []})");
    SceneManager::LoadScene("First");
    Registered* r = Registered::Instance();
    SceneManager::LoadScene("Second");
    EXPECT_EQ(Registered::Instance(), r);
}

TEST_F(StartupTest, HiddenSingletonSetUpByThePassAndDestroyedUnawokenFreesTheRegistration) {
    // The runtime never calls OnDestroy on a component it never awoke; the registration must
    // not outlive the object all the same.
    WriteContent("Scenes/First.scene",
                 R"({"objects": [{"name": "A", "active": false, "components": [{"type": "Registered"}]}]})");
    Scene* scene = SceneManager::LoadScene("First");
    Utils::AwakeFixer::OnSceneLoaded(scene, LoadSceneMode::Single);
    ASSERT_NE(Registered::Instance(), nullptr);
    SceneManager::LoadScene("First");
    Utils::AwakeFixer::OnSceneLoaded(SceneManager::GetActiveScene(), LoadSceneMode::Single);
    ASSERT_NE(Registered::Instance(), nullptr);
    EXPECT_EQ(Registered::Instance()->GetSceneObject()->GetScene(), SceneManager::GetActiveScene())
        << "the new scene's instance registers instead of removing itself";
}

TEST_F(StartupTest, SplashWaitsForTheSceneAndTheDelay) {
    WriteContent("Scenes/Main.scene", R"({"objects": [{"name": "MainRoot"}]})");
    for (float delay : {0.0f, 1.0f}) {
        SCOPED_TRACE(delay);
        Runtime::Reset();
        RegisterCoreTypes();
        Orvana::App::RegisterAppTypes();
        WriteContent("Scenes/Splash.scene",
                     std::string(R"({"objects": [{"name": "Splash", "children": [{"name": "Fill", "id": 2}],
            "components": [{"type": "SplashScreenController", "SceneToLoad": "Main", "_progressFill": {"$ref": 2},
            "Delay": )") +
                         std::to_string(delay) + "}]}]}");
        ASSERT_NE(SceneManager::LoadScene("Splash"), nullptr);
        int frames = 0;
        float filled = 0;
        while (!SceneManager::GetSceneByName("Main") && frames < 200) {
            // The scene file is read on a worker; give it real time between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            host.Step(1);
            ++frames;
            if (!SceneManager::GetSceneByName("Main")) {
                Scene* splash = SceneManager::GetSceneByName("Splash");
                ASSERT_NE(splash, nullptr);
                const float now = splash->Find("Splash/Fill")->GetTransform().AnchorMax().x;
                EXPECT_GE(now, filled) << "the progress bar never shrinks";
                filled = now;
            }
        }
        ASSERT_NE(SceneManager::GetSceneByName("Main"), nullptr);
        EXPECT_FLOAT_EQ(filled, 1.f) << "the bar is full when the main scene takes over";
        EXPECT_EQ(SceneManager::GetSceneByName("Splash"), nullptr) << "the main scene replaces the splash";
        // Allowed in the frame whose routine saw both conditions; activated the next frame.
        EXPECT_GE(Time::TimeAsDouble() + 1e-6, delay + 0.1);
        if (delay > 0)
            EXPECT_LE(Time::TimeAsDouble(), delay + 0.2 + 1e-6) << "the ready scene waits only for the delay";
        else
            EXPECT_LE(frames, 50);
    }
}

TEST_F(StartupTest, QuitPassesTheExitCode) {
    ApplicationUtils::Quit(3);
    EXPECT_TRUE(Runtime::Get().QuitRequested());
    EXPECT_EQ(Runtime::Get().ExitCode(), 3);
    WriteContent("Scenes/First.scene", R"({"objects": [{"name": "Button", "id": 1, "components": [
        {"type": "ApplicationUtilsComponent", "id": 2}]}]})");
    Runtime::Reset();
    RegisterCoreTypes();
    Orvana::App::RegisterAppTypes();
    Scene* scene = SceneManager::LoadScene("First");
    Value code{5};
    ASSERT_TRUE(InvokeMethod(*scene->Find("Button")->Components()[0], "Quit", &code));
    EXPECT_EQ(Runtime::Get().ExitCode(), 5);
}

} // namespace

namespace {

TEST_F(StartupTest, PortraitStackPutsTheSidePanelAboveAndRestoresTheWidePlacement) {
    // A side list with 100 above and 20 below it, and a page beside it with 100 below (its buttons).
    WriteContent("Scenes/Stack.scene",
                 R"({"objects": [{"name": "Screen", "id": 1, "rect": {"size": [1280, 720]},
        "components": [{"type": "PortraitStack", "_side": {"$ref": 2}, "_main": {"$ref": 3}, "SideShare": 0.3, "Gap": 10}],
        "children": [
          {"name": "List", "id": 2, "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "pos": [20, -40], "size": [300, -120]}},
          {"name": "Page", "id": 3, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pos": [170, 0], "size": [-380, -200]}}]}]})");
    Scene* scene = SceneManager::LoadScene("Stack");
    ASSERT_NE(scene, nullptr);
    SceneObject* screen = scene->Find("Screen");
    auto* stack = screen->GetComponent<Utils::PortraitStack>();
    ASSERT_NE(stack, nullptr);
    auto edges = [&](const char* path) {
        Rect r = scene->Find(path)->GetTransform().GetRect();
        const Vector2 at = scene->Find(path)->GetTransform().LocalPosition();
        return std::array<float, 4>{at.x + r.x, at.y + r.y, at.x + r.xMax(), at.y + r.yMax()};
    };
    const auto wideList = edges("Screen/List"), widePage = edges("Screen/Page");
    EXPECT_FALSE(stack->Arrange());

    screen->GetTransform().SetSizeDelta({540, 960});
    ASSERT_TRUE(stack->Arrange());
    const auto list = edges("Screen/List"), page = edges("Screen/Page");
    // Parent space: the screen's centre at 0, so its top is at 480 and its bottom at -480.
    EXPECT_NEAR(list[3], 480 - 100, 0.5) << "the list keeps its top margin";
    EXPECT_NEAR(page[1], -480 + 100, 0.5) << "the page keeps its bottom margin";
    EXPECT_NEAR(list[1] - page[3], 10, 0.5) << "one gap between them";
    EXPECT_NEAR(list[2] - list[0], 500, 0.5) << "both as wide as the screen less the side margins";
    EXPECT_NEAR(page[2] - page[0], 500, 0.5);
    EXPECT_NEAR(list[3] - list[1], 0.3f * 960 - 100 - 5, 0.5);

    screen->GetTransform().SetSizeDelta({1280, 720});
    EXPECT_FALSE(stack->Arrange());
    EXPECT_EQ(edges("Screen/List"), wideList);
    EXPECT_EQ(edges("Screen/Page"), widePage);
}

} // namespace
