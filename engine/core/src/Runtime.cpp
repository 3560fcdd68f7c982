/*
 * Runs a scene tree frame by frame from a single lazily created runtime, whose state lives in
 * Impl. StepFrame fixes the order: input hooks, scene loads, first-time starts, Update, delayed
 * calls, routines, LateUpdate, the later hooks, end-of-frame routines, then queued destruction.
 * PropagateActive turns hierarchy changes into Enable and Disable, which fill and empty the update
 * list and the start queue that StepFrame works through. Handlers may create, hide or destroy
 * objects in the middle of a walk, so the walks hold Refs or indexes, removed entries are first
 * only marked or nulled, and the lists shrink at the end of a pass.
 */
#include "Orvana/Core/Runtime.h"

#include "Loader.h"
#include "Orvana/Core/FrameRequests.h"
#include "Orvana/Core/Log.h"
#include "Orvana/Core/Resources.h"
#include "Orvana/Core/SceneObject.h"
#include "Orvana/Core/TypeRegistry.h"
#include "RuntimeImpl.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Orvana {

namespace {
// Created by Get on first use and deleted by Reset, after which the next Get starts over with
// fresh state.
Runtime* g_runtime = nullptr;
} // namespace

// Rethrowing is the way to reach the object behind an exception_ptr. The text is copied into the
// result, so it outlives the exception.
std::string ExceptionText(std::exception_ptr p) {
    try {
        std::rethrow_exception(p);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

namespace {
// Prefers the registered name, then the demangled C++ name, and falls back to the raw type name
// when demangling fails.
std::string TypeNameOf(const std::type_info& type) {
    if (const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(type))) return info->name;
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}
} // namespace

void LogComponentFailure(int instanceId, const std::type_info& type, const char* callback,
                         std::exception_ptr failure) {
    // Logging must not throw in turn: this runs from catch blocks of the frame loop.
    try {
        // Looked up by id rather than passed as a pointer, because the callback that failed may
        // have deleted the component.
        auto* component = dynamic_cast<Component*>(Object::FindByInstanceID(instanceId));
        SceneObject* object = component ? component->GetSceneObject() : nullptr;
        std::string where = !component                    ? std::string("(destroyed by the call)")
                            : object && object->IsAlive() ? "\"" + object->Path() + "\""
                                                          : std::string("(no object)");
        Log::Exception("Exception",
                       TypeNameOf(type) + "." + callback + " on " + where + ": " + ExceptionText(failure),
                       component);
    } catch (...) {
    }
}

Runtime& Runtime::Get() {
    if (!g_runtime) g_runtime = new Runtime();
    return *g_runtime;
}

Runtime::Runtime() : _impl(std::make_unique<Impl>()) {}
Runtime::~Runtime() = default;

// Handlers called during the teardown still reach this runtime through Get, so the scenes go while
// g_runtime is set and the object itself is deleted near the end.
void Runtime::Reset() {
    if (!g_runtime) {
        // Assets may have been loaded without a frame ever running.
        Resources::UnloadAll();
        return;
    }
    auto& rt = g_runtime->impl();
    // A parse may still be running in the background; it is waited for before its PendingLoad is
    // dropped. Loads without a parse have an invalid future, on which wait must not be called.
    for (auto& load : rt.pendingLoads)
        if (load->parsed.valid()) load->parsed.wait();
    rt.pendingLoads.clear();
    // Tear the scenes down with their lifecycle calls, so static registrations clear themselves.
    while (!rt.scenes.empty())
        rt.RemoveScene(rt.scenes.back().get());
    Resources::UnloadAll();
    // The entries hold bare coroutine handles, so clearing the vector would not free the frames;
    // whatever is left after the scenes are gone is destroyed by hand.
    for (auto& r : rt.routines)
        if (r.handle) r.handle.destroy();
    delete g_runtime;
    g_runtime = nullptr;
    FrameRequests::Reset();
}

void Runtime::AddStartupHook(std::function<void()> hook) {
    _impl->startupHooks.push_back(std::move(hook));
}

// Ids start at 1 and grow by one. Hooks of the same phase run in the order they were added.
int Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    _impl->hooks.push_back({++_impl->nextHookId, phase, std::move(hook)});
    return _impl->nextHookId;
}
void Runtime::RemoveFrameHook(int id) {
    for (auto& h : _impl->hooks)
        if (h.id == id) h.fn = nullptr; // erased after the pass, so a hook may remove itself
}

// Only records the request. The frame in progress runs to its end, and HeadlessHost::Run checks
// the flag before starting another.
void Runtime::Quit(int exitCode) {
    _impl->quitRequested = true;
    _impl->exitCode = exitCode;
}
bool Runtime::QuitRequested() const {
    return _impl->quitRequested;
}
int Runtime::ExitCode() const {
    return _impl->exitCode;
}
int Runtime::TargetFrameRate() const {
    return _impl->targetFrameRate;
}
void Runtime::SetTargetFrameRate(int fps) {
    _impl->targetFrameRate = fps;
}
bool Runtime::IsMainThread() const {
    // The main thread is the one that made the first Get call, since Impl stores its id on
    // construction.
    return std::this_thread::get_id() == _impl->mainThread;
}

// Tells a host how long it may sleep: 0 means a frame is needed now, a negative result means
// nothing is scheduled. At time 10 with a delayed call due at 10.5, a routine resuming at 12 and
// no frame request, the answer is 0.5.
double Runtime::SecondsUntilWork() const {
    const auto& rt = *_impl;
    if (!rt.startQueue.empty() || !rt.pendingLoads.empty() || !rt.pendingDestroy.empty()) return 0;
    double soonest = FrameRequests::SecondsUntilDue(rt.time);
    auto consider = [&](double due) {
        // Overdue work gives 0 instead of a negative wait, which would read as nothing scheduled.
        const double wait = std::max(0.0, due - rt.time);
        if (soonest < 0 || wait < soonest) soonest = wait;
    };
    for (const auto& r : rt.routines) {
        if (r.stopped || !r.handle) continue;
        const auto& promise = r.handle.promise();
        // Only a timed wait has a known end. Routines waiting for the next frame, the end of a
        // frame or a predicate need frames to keep coming.
        if (promise.wait == WaitKind::Seconds)
            consider(promise.resumeAt);
        else
            return 0;
    }
    for (const auto& i : rt.invokes)
        if (!i.cancelled) consider(i.due);
    return soonest;
}

// The time and frame count advance before anything runs, so all callbacks of a frame see the same
// values. Starts come before the update pass, which skips components that have not started.
void Runtime::StepFrame(float deltaSeconds) {
    auto& rt = *_impl;
    rt.frameCount++;
    rt.deltaTime = deltaSeconds;
    rt.time += deltaSeconds;
    FrameRequests::FrameStarted(rt.time);

    rt.RunHooks(FramePhase::Input);
    rt.PollLoads();
    rt.RunStarts();

    // Components enabled during this pass are appended and wait for the next frame.
    size_t n = rt.updateList.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = rt.updateList[i];
        // Null slots are left by Disable. A component still without its Start is passed over until
        // RunStarts has reached it.
        if (!c || !c->_started) continue;
        GuardedCall(c, "Update", [c] { c->Update(); });
        // A component destroyed or disabled by its own Update has left its slot already.
        if (rt.updateList[i] == c && c->_baseFrameCalls == 3) {
            // Neither is overridden: nothing to call per frame.
            rt.updateList[i] = nullptr;
            c->_updateSlot = -1;
            ++rt.updateHoles;
        }
    }

    rt.RunInvokes();
    rt.RunRoutines(false);

    // The size is read again: a component that had started earlier and was re-enabled since the
    // Update pass gets its LateUpdate in this frame, while a new one is still held back by
    // _started.
    n = rt.updateList.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = rt.updateList[i]; c && c->_started)
            GuardedCall(c, "LateUpdate", [c] { c->LateUpdate(); });

    rt.RunHooks(FramePhase::AfterLateUpdate);
    rt.RunHooks(FramePhase::Layout);
    rt.RunHooks(FramePhase::Render);
    rt.RunRoutines(true);
    // Queued objects survive through rendering and the end-of-frame routines, and are gone before
    // the EndOfFrame hooks run.
    rt.FlushDestroyed();
    rt.RunHooks(FramePhase::EndOfFrame);
    // Compaction moves components to other slots, so it waits until the index loops above are
    // done.
    rt.CompactUpdateList();
}

// ---- lifecycle ------------------------------------------------------------------------------

static bool ParentLive(const SceneObject* o) {
    // Looking one level up is enough, as the parent's flag already sums up its own ancestors. A
    // root depends on its scene being loaded, and an object with neither parent nor scene is never
    // live.
    if (o->Parent()) return o->Parent()->ActiveInHierarchy();
    return o->GetScene() && o->GetScene()->IsLoaded();
}

// Activation runs top-down (a parent's components see their children not yet awake, as in a
// fresh load); deactivation runs bottom-up, children in reverse order, so that a child never
// sees its parent already torn down.
namespace {
// Snapshots of the components and children being walked live on one shared stack per kind:
// each walk pushes its snapshot on top and pops it on the way out (nested walks from handlers
// pop theirs first), so showing and hiding objects allocates nothing once the stacks have grown.
template <class T> class ScratchFrame {
public:
    // Remembers where this walk's part begins. If an outer walk has 4 entries, a nested one starts
    // at 4, its At(0) reads element 4, and its destructor cuts the stack back to 4.
    explicit ScratchFrame(std::vector<Ref<T>>& stack) : _stack(stack), _start(stack.size()) {}
    ~ScratchFrame() { _stack.erase(_stack.begin() + static_cast<long>(_start), _stack.end()); }
    // A copy would pop the same part of the stack twice.
    ScratchFrame(const ScratchFrame&) = delete;
    ScratchFrame& operator=(const ScratchFrame&) = delete;
    void Push(T* item) { _stack.emplace_back(item); }
    size_t Count() const { return _stack.size() - _start; }
    // By index: nested walks may grow the stack and move its elements.
    T* At(size_t i) const { return _stack[_start + i].Get(); }

private:
    std::vector<Ref<T>>& _stack;
    size_t _start;
};
} // namespace

// Brings one object and its subtree in line with what its switches, parent and scene now call for,
// and returns at once if nothing changes. Under a hidden parent, switching a child on therefore
// calls no handlers.
void Runtime::Impl::PropagateActive(SceneObject* object) {
    // _destroying overrides the other conditions, so an object on its way out can be deactivated
    // but not activated.
    bool wanted = !object->_destroying && object->_activeSelf && ParentLive(object);
    if (wanted == object->_activeInHierarchy) return;
    Ref<SceneObject> self(object);
    if (wanted) {
        // Set before any handler runs: AwakeAndEnable and the children's ParentLive both read it.
        // It also lets AddComponent wake a component that a handler adds now, which the snapshot
        // below does not contain.
        object->_activeInHierarchy = true;
        {
            ScratchFrame<Component> comps(activationComponents);
            for (auto& c : object->_components)
                comps.Push(c.get());
            for (size_t i = 0; i < comps.Count(); ++i) {
                // Checked before each component, since the one before may have destroyed or hidden
                // the object. If it was hidden, the nested call has already done the deactivation.
                if (!self || !object->_activeInHierarchy) return;
                if (Component* c = comps.At(i)) AwakeAndEnable(c);
            }
        }
        // The last component's handlers may have destroyed or hidden the object.
        if (!self || !object->_activeInHierarchy) return;
        ScratchFrame<SceneObject> kids(activationChildren);
        for (auto& ch : object->_children)
            kids.Push(ch.get());
        for (size_t i = 0; i < kids.Count(); ++i) {
            if (!self || !object->_activeInHierarchy) return;
            // A child that a handler moved elsewhere was brought up to date by its new parent, so
            // it is skipped here.
            if (SceneObject* ch = kids.At(i); ch && ch->_parent == object) PropagateActive(ch);
        }
    } else {
        // Cleared before the children are visited, because they derive their state from it; with
        // the flag still set they would see no change and return.
        object->_activeInHierarchy = false;
        {
            ScratchFrame<SceneObject> kids(activationChildren);
            for (auto it = object->_children.rbegin(); it != object->_children.rend(); ++it)
                kids.Push(it->get());
            for (size_t i = 0; i < kids.Count(); ++i)
                if (SceneObject* ch = kids.At(i); ch && ch->_parent == object) PropagateActive(ch);
        }
        if (!self) return;
        ScratchFrame<Component> comps(activationComponents);
        for (auto it = object->_components.rbegin(); it != object->_components.rend(); ++it)
            comps.Push(it->get());
        for (size_t i = 0; i < comps.Count(); ++i)
            if (Component* c = comps.At(i); c && c->_live) Disable(c);
    }
}

// Awake runs once in a component's life and also for a disabled component, as long as its object
// is active. OnEnable follows only if the component is enabled.
void Runtime::Impl::AwakeAndEnable(Component* c) {
    Ref<Component> ref(c);
    if (!c->_awoken) {
        // Set before the call, so that an Awake which leads back here does not run a second time.
        c->_awoken = true;
        GuardedCall(c, "Awake", [c] { c->Awake(); });
        if (!ref) return;
    }
    SceneObject* o = c->_sceneObject;
    // Everything is tested after Awake, which may have disabled the component, hidden its object,
    // queued its destruction or already enabled it through SetEnabled.
    if (c->_enabled && !c->_live && o && o->_activeInHierarchy && !c->_destroyPending) Enable(c);
}

// All bookkeeping is finished before OnEnable, so a handler that disables its own component at
// once finds a valid slot to clear.
void Runtime::Impl::Enable(Component* c) {
    c->_live = true;
    if (c->_baseFrameCalls != 3) { // known to have no per-frame calls: stays off the list
        c->_updateSlot = static_cast<int>(updateList.size());
        updateList.push_back(c);
    }
    // Start is due once in a lifetime. The queued flag prevents a second entry when a component is
    // switched off and on again before RunStarts gets to it.
    if (!c->_started && !c->_startQueued) {
        c->_startQueued = true;
        startQueue.emplace_back(c);
    }
    GuardedCall(c, "OnEnable", [c] { c->OnEnable(); });
}

void Runtime::Impl::Disable(Component* c) {
    c->_live = false;
    if (c->_updateSlot >= 0) {
        // The slot is nulled rather than erased, which keeps the indexes of a running update loop
        // and of the other components valid.
        updateList[c->_updateSlot] = nullptr;
        c->_updateSlot = -1;
        ++updateHoles;
    }
    // Routines end for good here; enabling the component again does not resume them. As _live is
    // already false, OnDisable cannot start new ones.
    StopRoutinesOf(c);
    GuardedCall(c, "OnDisable", [c] { c->OnDisable(); });
}

void Runtime::Impl::RunStarts() {
    // A Start may enable further components. They are queued anew and started in the same call,
    // ahead of this frame's Update.
    while (!startQueue.empty()) {
        // Taking the batch out lets handlers append to startQueue without disturbing the loop.
        auto batch = std::move(startQueue);
        startQueue.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even if the component is off by now, so that its next Enable can queue it
            // again.
            c->_startQueued = false;
            if (c->_live && !c->_started) {
                c->_started = true;
                GuardedCall(c, "Start", [c] { c->Start(); });
            }
        }
    }
}

// Closes the gaps and keeps the order. From [A, null, B, null], B moves from slot 2 to slot 1 and
// the list shrinks to 2.
void Runtime::Impl::CompactUpdateList() {
    if (updateHoles == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < updateList.size(); ++r) {
        if (Component* c = updateList[r]) {
            c->_updateSlot = static_cast<int>(w);
            updateList[w++] = c;
        }
    }
    updateList.resize(w);
    updateHoles = 0;
}

// Works from the leaves up and in reverse order, so an object is marked dead only after its
// children and components have had their OnDestroy.
void Runtime::Impl::DestroyTree(SceneObject* object) {
    for (auto it = object->_children.rbegin(); it != object->_children.rend(); ++it)
        DestroyTree(it->get());
    for (auto it = object->_components.rbegin(); it != object->_components.rend(); ++it) {
        Component* c = it->get();
        if (!c->IsAlive()) continue;
        // Destroyed from a handler of the deactivation that is still walking this object: the
        // components it has not reached yet are still enabled and in the update list.
        if (c->_live) Disable(c);
        if (!c->IsAlive()) continue;
        StopRoutinesOf(c);
        // A component that never had its Awake gets no OnDestroy either.
        if (c->_awoken) GuardedCall(c, "OnDestroy", [c] { c->OnDestroy(); });
        c->MarkDead();
    }
    object->MarkDead();
}

void Runtime::Impl::DestroySceneObject(SceneObject* object) {
    // A handler may ask for the same object again while it is being torn down; the first call
    // finishes the job.
    if (object->_destroying) return;
    object->_destroying = true;
    std::vector<SceneObject*> stack{object};
    // Mark the whole subtree first, so nothing in it can be re-activated by a handler.
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->_destroying = true;
        for (auto& ch : o->_children)
            stack.push_back(ch.get());
    }
    // Deactivate (OnDisable calls) as if the object had been switched off.
    PropagateActive(object);
    // OnDisable handlers may have completed the destruction already.
    if (!object->IsAlive()) return;
    DestroyTree(object);
    // Read before DetachFromOwner, which clears it. The parent's components are told once the
    // object has left the child list.
    SceneObject* parent = object->_parent;
    auto owned = object->DetachFromOwner(); // deletes the subtree when it goes out of scope
    if (parent)
        for (auto& c : parent->_components)
            if (c->IsAlive() && c->_live) c->OnTransformChildrenChanged();
}

void Runtime::Impl::DestroyComponent(Component* c) {
    Ref<Component> ref(c);
    if (c->_live) Disable(c);
    if (!ref) return;
    StopRoutinesOf(c);
    if (c->_awoken) GuardedCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    c->MarkDead();
    if (SceneObject* o = c->_sceneObject) {
        auto& v = o->_components;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == c) {
                // The component is taken out of the list first and deleted when keep leaves scope,
                // so its destructor does not run while the vector is being changed.
                auto keep = std::move(*it);
                v.erase(it);
                break;
            }
    }
}

void Runtime::Impl::FlushDestroyed() {
    // OnDestroy handlers may queue more objects, which are destroyed in the same frame. An object
    // that already went along with its parent shows up as a null Ref.
    while (!pendingDestroy.empty()) {
        auto batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (auto& ref : batch)
            if (Object* o = ref.Get()) Object::DestroyImmediate(o);
    }
}

// ---- routines and delayed calls -------------------------------------------------------------

void Runtime::Impl::StopRoutinesOf(Component* c) {
    for (auto& r : routines) {
        if (r.owner != c || r.stopped) continue;
        r.stopped = true;
        // A coroutine must not be destroyed while it executes. The running one is only marked, and
        // whoever resumed it frees the frame when it returns.
        if (r.id != runningRoutine && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

void Runtime::Impl::RunRoutines(bool endOfFrame) {
    // Routines started during this pass have already run up to their first wait and are not
    // visited until a later pass.
    size_t n = routines.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines[i].stopped) continue;
        // The promise lives in the coroutine's own frame, so this reference stays valid when the
        // vector grows.
        auto& promise = routines[i].handle.promise();
        bool due = false;
        switch (promise.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            // A routine started in Update of frame 7 carries lastStepFrame 7, so the pass later in
            // that frame leaves it alone and it resumes in frame 8.
            due = !endOfFrame && routines[i].lastStepFrame < frameCount;
            break;
        case WaitKind::Seconds:
            // The small tolerance absorbs rounding in the summed time: 0.9999999999 counts as
            // having reached 1.0, rather than costing another frame.
            due = !endOfFrame && routines[i].lastStepFrame < frameCount && time + 1e-9 >= promise.resumeAt;
            break;
        case WaitKind::EndOfFrame:
            // There is no test of lastStepFrame, so a routine that reaches this wait during the
            // frame is resumed at the end of that same frame.
            due = endOfFrame;
            break;
        case WaitKind::Until: {
            if (endOfFrame || routines[i].lastStepFrame >= frameCount) break;
            // The predicate lives in the routine's frame: while it runs, a stop (say, it disables
            // its own component) only marks the routine, and the frame goes after the call.
            auto handle = routines[i].handle;
            Ref<Component> owner(routines[i].owner);
            runningRoutine = routines[i].id;
            try {
                due = !promise.predicate || promise.predicate();
            } catch (...) {
                Log::Exception("Exception", ExceptionText(std::current_exception()), owner.Get());
                routines[i].stopped = true;
            }
            runningRoutine = 0;
            if (routines[i].stopped) {
                handle.destroy();
                routines[i].handle = {};
                continue;
            }
            break;
        }
        }
        if (!due || routines[i].stopped) continue;
        auto handle = routines[i].handle;
        RoutineId id = routines[i].id;
        runningRoutine = id;
        routines[i].lastStepFrame = frameCount;
        // Reset before the resume, because the next co_await sets the new wait kind from inside
        // it.
        promise.wait = WaitKind::None;
        handle.resume();
        runningRoutine = 0;
        // The vector may have grown during resume; find the entry again by index (stable: only
        // appended to during a pass).
        auto& entry = routines[i];
        if (handle.done() || entry.stopped) {
            // The routine's failure is kept in its promise, so it must be logged before destroy
            // frees that promise.
            if (handle.promise().failure)
                Log::Exception("Exception", ExceptionText(handle.promise().failure), entry.owner);
            handle.destroy();
            entry.handle = {};
            entry.stopped = true;
        }
        (void)id;
    }
    std::erase_if(routines, [](const RoutineEntry& r) { return r.stopped; });
}

void Runtime::Impl::RunInvokes() {
    // Calls scheduled by an invoked method are appended beyond n and wait for the next frame.
    size_t n = invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes[i].cancelled) continue;
        if (!invokes[i].target) {
            invokes[i].cancelled = true;
            continue;
        }
        if (time + 1e-9 < invokes[i].due) continue;
        Component* target = invokes[i].target.Get();
        // Copied, since the invoked method may add entries and move the vector's storage.
        std::string method = invokes[i].method;
        // The entry is updated before the call, so a CancelInvoke inside the method has the last
        // word. Repeats count from the due time, not the current time: due at 1.0 with a repeat of
        // 0.1, a frame at 1.35 makes one call and sets 1.1, and later frames catch up one call at
        // a time.
        if (invokes[i].repeat >= 0)
            invokes[i].due += std::max(invokes[i].repeat, 1e-4f);
        else
            invokes[i].cancelled = true;
        try {
            InvokeMethod(*target, method);
        } catch (...) {
            Log::Exception("Exception", ExceptionText(std::current_exception()), target);
        }
    }
    std::erase_if(invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

void Runtime::Impl::RunHooks(FramePhase phase) {
    // Hooks added by a hook wait for a later pass. One that throws is logged and the remaining
    // hooks still run.
    size_t n = hooks.size();
    for (size_t i = 0; i < n; ++i) {
        if (hooks[i].phase != phase || !hooks[i].fn) continue;
        auto fn = hooks[i].fn; // the hook may remove itself
        try {
            fn();
        } catch (...) {
            Log::Exception("Exception", ExceptionText(std::current_exception()));
        }
    }
    std::erase_if(hooks, [](const Hook& h) { return !h.fn; });
}

// The resume time is fixed when the wait begins: 1.5 seconds awaited at time 4 gives 5.5, which
// RunRoutines compares with the frame time.
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    resumeAt = Runtime::Get().impl().time + w.seconds;
    return {};
}

// ---- time and the headless host -------------------------------------------------------------

namespace Time {
float DeltaTime() {
    return Runtime::Get().impl().deltaTime;
}
float UnscaledDeltaTime() {
    return Runtime::Get().impl().deltaTime;
}
double TimeAsDouble() {
    return Runtime::Get().impl().time;
}
float Now() {
    // A float gets coarse in long sessions, with steps of about 0.008 seconds near 100000;
    // TimeAsDouble keeps the precision.
    return static_cast<float>(Runtime::Get().impl().time);
}
long FrameCount() {
    return Runtime::Get().impl().frameCount;
}
double RealtimeSinceStartup() {
    // Measured on the steady clock, so it moves on within a frame and while no frames run, unlike
    // the times above.
    auto d = std::chrono::steady_clock::now() - Runtime::Get().impl().startClock;
    return std::chrono::duration<double>(d).count();
}
} // namespace Time

void HeadlessHost::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Runtime::Get().StepFrame(_delta);
}
// The condition is tested before each step and once more after the last, so maxFrames of 3 allows
// three steps and four tests, and 0 only tests.
bool HeadlessHost::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Runtime::Get().StepFrame(_delta);
    }
    return done();
}
// A negative maxFrames means no limit. If a quit was requested beforehand, no frame runs.
int HeadlessHost::Run(int maxFrames) {
    for (int i = 0; (maxFrames < 0 || i < maxFrames) && !Runtime::Get().QuitRequested(); ++i)
        Runtime::Get().StepFrame(_delta);
    return Runtime::Get().ExitCode();
}

} // namespace Orvana
