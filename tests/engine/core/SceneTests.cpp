#include "TestSupport.h"

#include "Orvana/Core/Log.h"
#include "Orvana/Core/Scene.h"
#include "Orvana/Core/SceneManager.h"

#include <chrono>
#include <thread>

using namespace Orvana;
using namespace OrvanaTest;
using ::testing::ElementsAre;

namespace {

// Parsing happens on another thread; give it wall-clock time between frames.
bool Settled(const std::shared_ptr<AsyncOperation>& op) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return op->IsDone();
}

class SceneTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        for (const char* name : {"One", "Two", "Three"})
            SceneManager::RegisterSceneBuilder(name, [name](Scene& s) {
                s.CreateRoot(std::string(name) + "Root")->AddComponent<Recorder>();
            });
    }
};

TEST_F(SceneTest, SingleReplacesAndAdditiveAdds) {
    std::vector<std::string> loaded;
    SceneManager::SceneLoaded().Add([&](Scene* s, LoadSceneMode) { loaded.push_back(s->Name()); });
    SceneManager::LoadScene("One");
    SceneManager::LoadScene("Two", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");
    g_calls.clear();
    SceneManager::LoadScene("Three");
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Three");
    EXPECT_THAT(loaded, ElementsAre("One", "Two", "Three"));
    EXPECT_THAT(g_calls,
                ::testing::IsSupersetOf({"OneRoot.OnDestroy", "TwoRoot.OnDestroy", "ThreeRoot.Awake"}));
}

TEST_F(SceneTest, PersistentObjectsSurviveSceneChanges) {
    SceneManager::LoadScene("One");
    auto* keeper = SceneObject::Create("Keeper");
    keeper->AddComponent<Recorder>();
    SceneManager::DontDestroyOnLoad(keeper);
    Ref<SceneObject> ref(keeper);
    SceneManager::LoadScene("Two");
    EXPECT_TRUE(ref);
    EXPECT_TRUE(keeper->ActiveInHierarchy());
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Two");
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene("One");
    auto op = SceneManager::LoadSceneAsync("Two");
    op->AllowSceneActivation = false;
    host.Step(5);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");
    EXPECT_EQ(SceneManager::GetSceneByName("Two"), nullptr);
    op->AllowSceneActivation = true;
    host.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Two");
}

TEST_F(SceneTest, AsyncLoadOfFileParsesOffThread) {
    WriteFile("Scenes/FromFile.scene", R"({ // comments are allowed
        "objects": [ {"name": "Root", "components": [{"type": "Recorder", "Value": 3}]} ] })");
    auto op = SceneManager::LoadSceneAsync("FromFile");
    ASSERT_TRUE(host.StepUntil([&] { return Settled(op); }, 2000));
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("Root")->GetComponent<Recorder>()->Value, 3);
}

TEST_F(SceneTest, StartupHooksRunOnceAfterTheFirstSceneLoadedNotification) {
    std::vector<std::string> order;
    SceneManager::SceneLoaded().Add([&](Scene* s, LoadSceneMode) { order.push_back("loaded " + s->Name()); });
    Runtime::Get().AddStartupHook([&] { order.push_back("hook"); });
    SceneManager::LoadScene("One");
    SceneManager::LoadScene("Two");
    EXPECT_THAT(order, ElementsAre("loaded One", "hook", "loaded Two"));
}

TEST_F(SceneTest, MissingSceneLeavesLoadedScenesAlone) {
    SceneManager::LoadScene("One");
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    ASSERT_TRUE(host.StepUntil([&] { return Settled(op); }, 2000));
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");
}

TEST_F(SceneTest, QuitCarriesTheExitCode) {
    SceneManager::LoadScene("One");
    Runtime::Get().Quit(3);
    EXPECT_EQ(host.Run(100), 3);
}

} // namespace
