/*
 * Puts callables into ThreadSync with SyncMethod, from the main thread or from workers, and checks
 * when they run. Initialize has to come first; after that, queued work runs as host.Step advances
 * a frame, or when the dispatcher's scene object is destroyed. Calls made before Initialize or
 * after destruction are refused with a logged exception instead of being kept. The fixture opens a
 * scene for the dispatcher to live in, and LateRecorder marks the frame's late phase so that the
 * drain's place in the frame can be compared with it.
 */
#include "AppTestSupport.h"
#include "Utils/ThreadSync.h"

#include <Orvana/Core/Component.h>
#include <Orvana/Core/Log.h>
#include <Orvana/Core/SceneManager.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

using namespace OrvanaAppTest;
using Utils::ThreadSync;

// Records when its LateUpdate runs, to show the drain comes after it.
std::vector<std::string>* g_order = nullptr;
class LateRecorder : public Orvana::Component {
protected:
    void LateUpdate() override {
        // Without a list set by the running test the recorder does nothing.
        if (g_order) g_order->push_back("late");
    }
};

class ThreadSyncTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Orvana::SceneManager::CreateScene("Test");
    }
};

TEST_F(ThreadSyncTest, RefusesWorkBeforeInitialize) {
    // The capture has to exist before the call below, since the refusal is logged at once.
    Orvana::LogCapture log;
    bool ran = false;
    ThreadSync::SyncMethod([&] { ran = true; });
    ThreadSync::Initialize();
    // Initialize came after the call, so two frames show that refused work is not held back and
    // run later.
    host.Step(2);
    EXPECT_FALSE(ran);
    auto entries = log.Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].level, Orvana::LogLevel::Exception);
    EXPECT_EQ(entries[0].exceptionKind, "ThreadStateException");
    EXPECT_EQ(entries[0].message, "ThreadSync is not initialized!");
}

TEST_F(ThreadSyncTest, DrainsAfterLateUpdateAndDefersWorkQueuedDuringTheDrain) {
    std::vector<std::string> order;
    g_order = &order;
    Orvana::SceneObject::Create("Late")->AddComponent<LateRecorder>();
    ThreadSync::Initialize();
    ASSERT_TRUE(ThreadSync::IsInitialized());
    ThreadSync::SyncMethod([&] {
        order.push_back("first");
        // Queued while the drain is running, so it has to wait for the next frame; running it in
        // the same drain would let work that requeues itself hold up a frame.
        ThreadSync::SyncMethod([&] { order.push_back("nested"); });
    });
    host.Step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "first"}));
    host.Step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "first", "late", "nested"}));
    // The list is a local of this test, so the global pointer must not outlive it.
    g_order = nullptr;
}

TEST_F(ThreadSyncTest, RunsOnTheMainThreadInLockOrder) {
    ThreadSync::Initialize();
    std::mutex m;
    std::vector<int> queued, ran;
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t)
        workers.emplace_back([&, t] {
            // Held over both the push and SyncMethod. Without it, worker 1 could record itself
            // first and worker 2 still reach the queue before it, and the two orders would differ.
            std::lock_guard lock(m); // the order in which the queue was reached
            queued.push_back(t);
            // The index is copied because this runs in the drain, after the worker's own frame is
            // gone.
            ThreadSync::SyncMethod([&, t] {
                EXPECT_TRUE(Orvana::Runtime::Get().IsMainThread());
                ran.push_back(t);
            });
        });
    // Joining first puts all three operations in the queue before the single frame that must run
    // them.
    for (auto& w : workers)
        w.join();
    host.Step(1);
    EXPECT_EQ(ran, queued);
}

TEST_F(ThreadSyncTest, AFailingOperationEndsThatDrainOnly) {
    ThreadSync::Initialize();
    Orvana::LogCapture log;
    std::vector<int> ran;
    ThreadSync::SyncMethod([&] { ran.push_back(1); });
    // Stands between 1 and 3: the first has already run when it throws, and the third is dropped
    // with the rest of the batch.
    ThreadSync::SyncMethod([] { throw std::runtime_error("queued work failed"); });
    ThreadSync::SyncMethod([&] { ran.push_back(3); });
    host.Step(1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_TRUE(log.Contains(Orvana::LogLevel::Exception, "queued work failed"));
    ThreadSync::SyncMethod([&] { ran.push_back(4); });
    host.Step(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 4})) << "the rest of the failed batch is gone; the next drain runs";
    EXPECT_TRUE(ThreadSync::IsInitialized());
}

TEST_F(ThreadSyncTest, DestructionDrainsOnceThenRefuses) {
    ThreadSync::Initialize();
    int ran = 0;
    ThreadSync::SyncMethod([&] { ++ran; });
    ThreadSync::SyncMethod([&] { ++ran; });
    ThreadSync* sync = ThreadSync::Instance();
    ASSERT_NE(sync, nullptr);
    // No frame is stepped here, so both increments come from the destruction itself. The pointer
    // in sync must not be used after this.
    Orvana::Object::DestroyImmediate(sync->GetSceneObject());
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(ThreadSync::IsInitialized());
    EXPECT_EQ(ThreadSync::Instance(), nullptr);
    Orvana::LogCapture log;
    ThreadSync::SyncMethod([&] { ++ran; });
    host.Step(2);
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log.Contains(Orvana::LogLevel::Exception, "ThreadSync is not initialized!"));
}

TEST_F(ThreadSyncTest, WorkersRacingShutdownNeitherReviveItNorLoseAcceptedWork) {
    // Workers keep queueing while the dispatcher is destroyed: every call is either run or
    // refused, and once shut down the dispatcher stays down.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ThreadSync::Initialize();
        ASSERT_TRUE(ThreadSync::IsInitialized());
        std::atomic<int> calls{0}, ran{0};
        std::atomic<bool> stop{false};
        Orvana::LogCapture log;
        std::vector<std::thread> workers;
        for (int w = 0; w < 4; ++w)
            workers.emplace_back([&] {
                while (!stop.load()) {
                    // Counted before the call, so the total matches the outcomes only once the
                    // workers are joined.
                    ++calls;
                    ThreadSync::SyncMethod([&] { ++ran; });
                }
            });
        while (calls.load() < 200)
            std::this_thread::yield();
        host.Step();
        // Runs while all four workers are still queueing, which is the race under test.
        Orvana::Object::DestroyImmediate(ThreadSync::Instance()->GetSceneObject());
        // Let the workers run on against the closed dispatcher for a while.
        int closedAt = calls.load();
        // Calls counted past closedAt start after the destruction, so this wait makes sure that
        // some are refused.
        while (calls.load() < closedAt + 200)
            std::this_thread::yield();
        stop = true;
        for (auto& t : workers)
            t.join();
        EXPECT_FALSE(ThreadSync::IsInitialized());
        host.Step(2);
        // Each refusal logs one exception entry, so any other exception logged in the round would
        // upset the sum below.
        int refused = static_cast<int>(log.Messages(Orvana::LogLevel::Exception).size());
        EXPECT_GT(refused, 0);
        // Each call must end in just one of the two counts: of 500 calls with 260 run, 240 must be
        // refused. A lower sum means lost work, a higher one work both run and refused.
        EXPECT_EQ(ran.load() + refused, calls.load());
    }
}

TEST_F(ThreadSyncTest, SecondDispatcherRemovesItselfAndSurvivesSceneChanges) {
    ThreadSync::Initialize();
    ThreadSync* first = ThreadSync::Instance();
    ThreadSync::Initialize();
    EXPECT_EQ(ThreadSync::Instance(), first);
    int ran = 0;
    ThreadSync::SyncMethod([&] { ++ran; });
    host.Step(1);
    EXPECT_EQ(ran, 1) << "one drain per frame, not one per component";
    Orvana::SceneManager::RegisterSceneBuilder("Other", [](Orvana::Scene&) {});
    Orvana::SceneManager::LoadScene("Other");
    EXPECT_EQ(ThreadSync::Instance(), first);
    ThreadSync::SyncMethod([&] { ++ran; });
    host.Step(1);
    EXPECT_EQ(ran, 2);
}

TEST_F(ThreadSyncTest, CreatedUnderAParentBecomesARoot) {
    auto* parent = Orvana::SceneObject::Create("Parent");
    auto* child = Orvana::SceneObject::Create("Child", parent);
    // Added directly, without Initialize, the component still becomes the instance, and its object
    // leaves the parent.
    child->AddComponent<ThreadSync>();
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(ThreadSync::Instance(), child->GetComponent<ThreadSync>());
}

} // namespace
