#include "TestSupport.h"

#include "Orvana/Core/Log.h"
#include "Orvana/Core/SceneManager.h"

using namespace Orvana;
using namespace OrvanaTest;
using ::testing::ElementsAre;

namespace {

class RoutineTest : public RuntimeTest {
protected:
    Recorder* Make() {
        SceneManager::CreateScene("S");
        auto* r = SceneObject::Create("A")->AddComponent<Recorder>();
        g_calls.clear();
        return r;
    }
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("begin f" + std::to_string(Time::FrameCount()));
    co_await NextFrame{};
    log.push_back("next f" + std::to_string(Time::FrameCount()));
    co_await WaitForSeconds{0.25f}; // frames are 0.1 s
    log.push_back("seconds f" + std::to_string(Time::FrameCount()));
    co_await WaitForEndOfFrame{};
    log.push_back("endofframe f" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, AwaitablesResumeOnTheRightFrames) {
    auto* r = Make();
    std::vector<std::string> log;
    r->StartRoutine(Steps(log));
    host.Step(5);
    EXPECT_THAT(log, ElementsAre("begin f0", "next f1", "seconds f4", "endofframe f4"));
}

TEST_F(RoutineTest, WaitUntilPollsEachFrame) {
    auto* r = Make();
    bool flag = false;
    int done = 0;
    r->StartRoutine([](bool& f, int& d) -> Routine {
        co_await WaitUntil{[&f] { return f; }};
        ++d;
    }(flag, done));
    host.Step(3);
    EXPECT_EQ(done, 0);
    flag = true;
    host.Step();
    EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, DisablingOrDestroyingTheComponentStopsItsRoutines) {
    auto* r = Make();
    int ticks = 0;
    auto ticker = [](int& t) -> Routine {
        for (;;) {
            ++t;
            co_await NextFrame{};
        }
    };
    r->StartRoutine(ticker(ticks));
    host.Step(2);
    EXPECT_EQ(ticks, 3);
    r->SetEnabled(false);
    host.Step(2);
    EXPECT_EQ(ticks, 3);
    r->SetEnabled(true);
    r->StartRoutine(ticker(ticks));
    Object::DestroyImmediate(r->GetSceneObject());
    host.Step(2);
    EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsSafely) {
    auto* r = Make();
    int after = 0;
    r->StartRoutine([](Recorder* self, int& a) -> Routine {
        co_await NextFrame{};
        self->GetSceneObject()->SetActive(false);
        co_await NextFrame{};
        ++a;
    }(r, after));
    host.Step(3);
    EXPECT_EQ(after, 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveComponentIsRefused) {
    auto* r = Make();
    r->SetEnabled(false);
    LogCapture log;
    EXPECT_EQ(r->StartRoutine([]() -> Routine { co_return; }()), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, InvokeCallsTheNamedMethodAfterTheDelay) {
    auto* r = Make();
    r->Invoke("Ping", 0.25f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    host.Step(2);
    EXPECT_EQ(r->pings, 0);
    host.Step(1);
    EXPECT_EQ(r->pings, 1);
    EXPECT_FALSE(r->IsInvoking("Ping"));
    r->Invoke("Ping", 0.1f);
    r->CancelInvoke("Ping");
    host.Step(3);
    EXPECT_EQ(r->pings, 1);
    LogCapture log;
    r->Invoke("NoSuchMethod", 0);
    host.Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Recorder.NoSuchMethod couldn't be called"));
}

TEST_F(RoutineTest, FrameHooksRunInPhaseOrder) {
    Make();
    std::vector<std::string> order;
    Runtime::Get().AddFrameHook(FramePhase::EndOfFrame, [&] { order.push_back("end"); });
    Runtime::Get().AddFrameHook(FramePhase::AfterLateUpdate, [&] { order.push_back("after-late"); });
    Runtime::Get().AddFrameHook(FramePhase::Render, [&] { order.push_back("render"); });
    host.Step();
    auto late = std::find(g_calls.begin(), g_calls.end(), "A.LateUpdate");
    EXPECT_NE(late, g_calls.end());
    EXPECT_THAT(order, ElementsAre("after-late", "render", "end"));
}

} // namespace
