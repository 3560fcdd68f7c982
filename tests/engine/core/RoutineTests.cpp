/*
 * Runs coroutine routines, delayed Invoke calls and frame hooks on a Recorder component and checks
 * the frame in which each one acts. StartRoutine runs the body at once up to its first wait, and
 * host.Step then advances time by 0.1 s a frame and resumes whatever is due. Much of the code is
 * about lifetime: a routine ends when its component is disabled or destroyed, and its frame must
 * be freed exactly once, even when the stop comes from inside its own predicate. The last tests
 * check SecondsUntilWork, which tells a sleeping loop how long it may wait.
 */
#include "TestSupport.h"

#include "Orvana/Core/FrameRequests.h"
#include "Orvana/Core/Log.h"
#include "Orvana/Core/SceneManager.h"

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <type_traits>

using namespace Orvana;
using namespace OrvanaTest;
using ::testing::ElementsAre;

namespace {

class RoutineTest : public RuntimeTest {
protected:
    // Clears g_calls after the setup, so tests see just the calls made from here on.
    Recorder* Make() {
        SceneManager::CreateScene("S");
        auto* r = SceneObject::Create("A")->AddComponent<Recorder>();
        g_calls.clear();
        return r;
    }
};

// The log is held by reference inside the coroutine frame, so it must outlive the routine.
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
    // The body starts at once, in frame 0, and NextFrame resumes it in frame 1. From there 0.25 s
    // passes between frame 3 (0.2 s later) and frame 4 (0.3 s later), so it resumes in frame 4.
    // The end-of-frame wait finishes within that same frame.
    r->StartRoutine(Steps(log));
    host.Step(5);
    EXPECT_THAT(log, ElementsAre("begin f0", "next f1", "seconds f4", "endofframe f4"));
}

TEST_F(RoutineTest, WaitUntilPollsEachFrame) {
    auto* r = Make();
    bool flag = false;
    int done = 0;
    // The state comes in as parameters, not captures. Parameters live in the coroutine frame,
    // whereas captures live in the lambda object, a temporary that is gone once this statement
    // ends.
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

// GCC 12 destroys temporaries with destructors in a co_await expression twice, so a predicate
// that owns such values (a Ref, shared_ptr, string captured by value) must not compile.
TEST(WaitUntilTest, TakesOnlyPredicatesWithoutDestructors) {
    auto shared = std::make_shared<int>(1);
    Ref<Recorder> ref;
    int local = 0;
    auto byReference = [&local] { return local > 0; };
    auto byPointer = [p = &local] { return *p > 0; };
    auto ownsShared = [shared] { return *shared > 0; };
    auto ownsRef = [ref] { return !ref; };
    // It wraps a lambda that would be accepted on its own, but std::function has a destructor
    // itself, so it is refused too.
    std::function<bool()> function = byReference;
    EXPECT_TRUE((std::is_constructible_v<WaitUntil, decltype(byReference)>));
    EXPECT_TRUE((std::is_constructible_v<WaitUntil, decltype(byPointer)>));
    EXPECT_FALSE((std::is_constructible_v<WaitUntil, decltype(ownsShared)>));
    EXPECT_FALSE((std::is_constructible_v<WaitUntil, decltype(ownsRef)>));
    EXPECT_FALSE((std::is_constructible_v<WaitUntil, decltype(function)>));
    EXPECT_TRUE(std::is_trivially_destructible_v<WaitUntil>);
    // The awaitable keeps its own copy: the lambda it was made from may be gone.
    WaitUntil w = [] {
        int v = 7;
        return WaitUntil{[v] { return v == 7; }};
    }();
    auto predicate = w.Predicate();
    // A predicate can be tested before it is called: it is true here and false for a default-made
    // WaitUntil.
    ASSERT_TRUE(predicate);
    EXPECT_TRUE(predicate());
    EXPECT_FALSE(WaitUntil{}.Predicate());
}

// Counts the destruction of the routine frame that holds it.
struct FrameProbe {
    // Points at a counter outside the frame, which has to outlive the routine.
    int* destroyed;
    // Each routine holds one probe as a local, so the count shows whether its frame was freed not
    // at all, once or twice.
    ~FrameProbe() { ++*destroyed; }
};

// The pattern the screenshot sequence used: a Ref kept in the frame across a wait in a loop.
TEST_F(RoutineTest, WaitUntilOnAFrameLocalRefInALoop) {
    auto* r = Make();
    std::vector<Recorder*> steps;
    for (int i = 0; i < 3; ++i)
        steps.push_back(SceneObject::Create("S" + std::to_string(i))->AddComponent<Recorder>());
    int finished = 0;
    // The vector is taken by value, so the frame has its own copy to loop over across waits.
    r->StartRoutine([](std::vector<Recorder*> all, int& done) -> Routine {
        for (Recorder* s : all) {
            Ref<Recorder> step = s;
            // The predicate captures the Ref by reference, which keeps the lambda free of a
            // destructor while the Ref itself stays in the frame. The test for !step must come
            // first, as a destroyed step can't be asked for its Value.
            if (step->Value == 0) co_await WaitUntil{[&step] { return !step || step->Value != 0; }};
            ++done;
        }
    }(steps, finished));
    host.Step(2);
    EXPECT_EQ(finished, 0);
    steps[0]->Value = 1;
    host.Step();
    EXPECT_EQ(finished, 1);
    // The routine moved on to this step in the previous frame, so it already holds a Ref to it,
    // and that Ref turns false.
    Object::DestroyImmediate(steps[1]->GetSceneObject()); // a destroyed step counts as done
    host.Step();
    EXPECT_EQ(finished, 2);
    steps[2]->Value = 1;
    host.Step();
    EXPECT_EQ(finished, 3);
}

TEST_F(RoutineTest, ThrowingPredicateEndsTheRoutineAndFreesIt) {
    auto* r = Make();
    int destroyed = 0, after = 0;
    LogCapture log;
    r->StartRoutine([](int& d, int& a) -> Routine {
        FrameProbe probe{&d};
        // The return type is spelled out because a body that only throws would be deduced as void,
        // which is no predicate.
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("predicate failed"); }};
        ++a;
    }(destroyed, after));
    host.Step(2);
    // One destruction means the exception ended the routine and released its frame once, and the
    // second step found nothing left to poll.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "predicate failed"));
}

// A predicate that stops its own routine (disabling or destroying its component, StopRoutine)
// is still running from the routine's frame: the frame must outlive the call.
TEST_F(RoutineTest, PredicateThatStopsItsOwnRoutine) {
    enum class How { Disable, Destroy, StopRoutine };
    for (How how : {How::Disable, How::Destroy, How::StopRoutine}) {
        SCOPED_TRACE(static_cast<int>(how));
        auto* r = Make();
        // Starts at -1 so that 0 proves two things: the predicate got past the stop, and the frame
        // had not been freed by then.
        int destroyed = 0, seenInside = -1, after = 0;
        // Handed over by pointer because the id isn't known until StartRoutine returns, while the
        // predicate needs it later.
        RoutineId id = 0;
        struct Ctx {
            Recorder* self;
            How how;
            RoutineId* id;
            int* destroyed;
            int* seenInside;
        } ctx{r, how, &id, &destroyed, &seenInside};
        id = r->StartRoutine([](Ctx c, int& a) -> Routine {
            FrameProbe probe{c.destroyed};
            // c is a parameter in the coroutine frame and is captured by reference, so the reads
            // after the stop depend on that frame still being there.
            co_await WaitUntil{[&c] {
                if (c.how == How::Disable)
                    c.self->SetEnabled(false);
                else if (c.how == How::Destroy)
                    Object::DestroyImmediate(c.self);
                else
                    c.self->StopRoutine(*c.id);
                *c.seenInside = *c.destroyed;
                // The wait is satisfied, yet the routine must not resume, since it has been
                // stopped: after stays 0.
                return true;
            }};
            ++a;
        }(ctx, after));
        ASSERT_NE(id, 0u);
        host.Step(2);
        EXPECT_EQ(seenInside, 0);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(after, 0);
        // Each turn begins with a reset runtime, and the test types are registered again before
        // Make adds the next Recorder.
        Runtime::Reset();
        RegisterTestTypes();
    }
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
    // One tick comes from StartRoutine itself and one from each of the two frames.
    EXPECT_EQ(ticks, 3);
    r->SetEnabled(false);
    host.Step(2);
    EXPECT_EQ(ticks, 3);
    // Enabling the component again doesn't revive the old routine. The new one ticks once as it
    // starts, giving 4, and is destroyed before any frame can add more.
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
        // The routine stops itself while its own body is running. The body carries on to the next
        // wait and is then not resumed, so after stays 0.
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
    // An id of 0 means that no routine was started.
    EXPECT_EQ(r->StartRoutine([]() -> Routine { co_return; }()), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, InvokeCallsTheNamedMethodAfterTheDelay) {
    auto* r = Make();
    r->Invoke("Ping", 0.25f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    // After two frames 0.2 s have passed, short of 0.25; the third brings 0.3 s and the call.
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
    // The hooks are added in a different order from the one expected, so the result shows that the
    // phase decides and not the order of adding.
    Runtime::Get().AddFrameHook(FramePhase::EndOfFrame, [&] { order.push_back("end"); });
    Runtime::Get().AddFrameHook(FramePhase::AfterLateUpdate, [&] { order.push_back("after-late"); });
    Runtime::Get().AddFrameHook(FramePhase::Render, [&] { order.push_back("render"); });
    host.Step();
    auto late = std::find(g_calls.begin(), g_calls.end(), "A.LateUpdate");
    EXPECT_NE(late, g_calls.end());
    EXPECT_THAT(order, ElementsAre("after-late", "render", "end"));
}

} // namespace

namespace {

// What a sleeping window loop reads: when the next frame has something to do.
class WorkDueTest : public RoutineTest {};

TEST_F(WorkDueTest, NothingPendingMeansNoWorkAtAll) {
    Make();
    host.Step(2); // Start has run
    // A negative result means that nothing is due. The Recorder's own Update doesn't count as
    // pending work, or an active component would keep the loop awake.
    EXPECT_LT(Runtime::Get().SecondsUntilWork(), 0);
}

TEST_F(WorkDueTest, TimersRoutinesAndRequestsSayWhenTheyAreDue) {
    auto* r = Make();
    host.Step(2);
    r->Invoke("Ping", 2.0f);
    EXPECT_NEAR(Runtime::Get().SecondsUntilWork(), 2.0, 1e-6);
    r->StartRoutine([]() -> Routine { co_await WaitForSeconds{0.5f}; }());
    host.Step(); // the routine runs up to its wait (0.1 s frames)
    EXPECT_NEAR(Runtime::Get().SecondsUntilWork(), 0.4, 1e-4) << "the soonest of the two";
    FrameRequests::RequestFrameIn(0.05);
    EXPECT_NEAR(Runtime::Get().SecondsUntilWork(), 0.05, 1e-4);
    // The frame takes 0.1 s off the routine's wait, 0.4 to 0.3, and the Invoke is still further
    // away. A request left over would show up here as a smaller number.
    host.Step(); // past the timed request: spent
    EXPECT_NEAR(Runtime::Get().SecondsUntilWork(), 0.3, 1e-4);

    // A hold makes work due immediately for as long as it lasts, so it has to be released with its
    // id before the one-off request can be checked by itself.
    int hold = FrameRequests::Hold(EFrameHold::Animation);
    EXPECT_EQ(Runtime::Get().SecondsUntilWork(), 0);
    FrameRequests::Release(hold);
    FrameRequests::RequestFrame();
    EXPECT_EQ(Runtime::Get().SecondsUntilWork(), 0);
    host.Step();
    EXPECT_GT(Runtime::Get().SecondsUntilWork(), 0) << "a one-off request is spent by the next frame";

    r->StartRoutine([]() -> Routine {
        for (;;)
            co_await NextFrame{};
    }());
    EXPECT_EQ(Runtime::Get().SecondsUntilWork(), 0) << "a routine that steps every frame";
}

TEST_F(WorkDueTest, WakeCallsTheHookFromAnyThread) {
    // Atomic because the hook runs on whichever thread calls Wake.
    std::atomic<int> woken{0};
    FrameRequests::SetWakeHook([&] { ++woken; });
    // Joining first makes sure the hook has finished before it is replaced.
    std::thread([] { FrameRequests::Wake(); }).join();
    // The hook refers to a local counter, so it must be cleared before the test returns. The Wake
    // that follows then reaches no hook, and the count stays 1.
    FrameRequests::SetWakeHook({});
    FrameRequests::Wake();
    EXPECT_EQ(woken.load(), 1);
}

} // namespace
