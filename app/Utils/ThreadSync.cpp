#include "Utils/ThreadSync.h"

#include <Orvana/Core/FrameRequests.h>
#include <Orvana/Core/Log.h>
#include <Orvana/Core/Runtime.h>
#include <Orvana/Core/SceneManager.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

#include <Orvana/Core/Serialization.h>

namespace Utils {

namespace {
using Queue = std::vector<std::function<void()>>;

// Process-wide, like the dispatcher itself. The queue's mutex is the one lock of the dispatcher.
struct SyncState {
    std::mutex mutex;
    Queue syncMethods;
    Queue draining; // reused by the drain so that a quiet frame allocates nothing
    // Sequentially consistent loads and stores: full barriers on every access.
    std::atomic<bool> isInitialized{false};
    Orvana::Ref<ThreadSync> instance;
};
SyncState& State() {
    static SyncState* s = new SyncState();
    return *s;
}

std::string Describe(std::exception_ptr p) {
    try {
        std::rethrow_exception(p);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}
} // namespace

ThreadSync::~ThreadSync() {
    if (_registered) Orvana::Runtime::Get().RemoveFrameHook(_frameHook);
}

void ThreadSync::Initialize() {
    auto* object = Orvana::SceneObject::Create("ThreadSync");
    object->AddComponent<ThreadSync>();
}

ThreadSync* ThreadSync::Instance() {
    return State().instance.Get();
}
bool ThreadSync::IsInitialized() {
    return State().isInitialized.load(std::memory_order_seq_cst);
}

void ThreadSync::Awake() {
    auto& s = State();
    Orvana::SceneObject* object = GetSceneObject();
    if (object->Parent()) object->SetParent(nullptr);
    if (!s.instance) {
        s.instance = this;
        Orvana::SceneManager::DontDestroyOnLoad(object);
    } else if (s.instance.Get() != this) {
        Orvana::Object::DestroyImmediate(object);
        return;
    }
    _frameHook =
        Orvana::Runtime::Get().AddFrameHook(Orvana::FramePhase::AfterLateUpdate, [] { Synchronize(); });
    _registered = true;
    ConditionalInit();
}

void ThreadSync::OnDestroy() {
    if (_registered) {
        Orvana::Runtime::Get().RemoveFrameHook(_frameHook);
        _registered = false;
    }
    if (State().instance.Get() != this) return;
    Shutdown();
    State().instance.Reset();
}

void ThreadSync::ConditionalInit() {
    // The queue exists from first use; only the flag needs setting.
    std::lock_guard lock(State().mutex);
    State().isInitialized.store(true, std::memory_order_seq_cst);
}

void ThreadSync::SyncMethod(std::function<void()> method) {
    auto& s = State();
    bool accepted = false;
    {
        // Tested and queued under the lock Shutdown takes to close the queue, so that work is
        // either accepted before the last drain or refused, and a worker never sets the flag.
        std::lock_guard lock(s.mutex);
        if (s.isInitialized.load(std::memory_order_seq_cst)) {
            s.syncMethods.push_back(std::move(method));
            accepted = true;
        }
    }
    // A window loop asleep for want of work runs the next frame, which drains the queue.
    if (accepted) {
        Orvana::FrameRequests::Wake();
        return;
    }
    Orvana::Log::Exception("ThreadStateException", "ThreadSync is not initialized!");
}

void ThreadSync::Synchronize() {
    auto& s = State();
    if (!s.isInitialized.load(std::memory_order_seq_cst)) return;
    Queue batch;
    {
        std::lock_guard lock(s.mutex);
        if (s.syncMethods.empty()) return;
        // Swap with the spare list: the queue keeps its capacity for the workers, and work
        // queued while this batch runs waits for the next drain.
        batch.swap(s.draining);
        batch.swap(s.syncMethods);
    }
    try {
        for (auto& method : batch)
            if (method) method();
    } catch (...) {
        // The rest of the batch is dropped; the dispatcher carries on next frame.
        Orvana::Log::Exception("Exception", Describe(std::current_exception()));
    }
    batch.clear();
    std::lock_guard lock(s.mutex);
    if (s.draining.capacity() < batch.capacity()) s.draining.swap(batch);
}

void ThreadSync::Shutdown() {
    auto& s = State();
    Queue last;
    {
        std::lock_guard lock(s.mutex);
        s.isInitialized.store(false, std::memory_order_seq_cst);
        last.swap(s.syncMethods);
    }
    // Everything accepted runs once more; from here on every SyncMethod is refused.
    try {
        for (auto& method : last)
            if (method) method();
    } catch (...) {
        Orvana::Log::Exception("Exception", Describe(std::current_exception()));
    }
}

void RegisterThreadSyncType() {
    using namespace Orvana;
    TypeBuilder<ThreadSync>("ThreadSync").Base<Component>();
}

} // namespace Utils
