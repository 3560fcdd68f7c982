#pragma once
// The runtime's private state and the lifecycle machinery shared by SceneObject, Component and
// the scene manager.
#include "Orvana/Core/Component.h"
#include "Orvana/Core/Runtime.h"
#include "Orvana/Core/Scene.h"
#include "Orvana/Core/SceneManager.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <exception>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace Orvana {

// The message of a caught failure, for the log.
std::string ExceptionText(std::exception_ptr failure);

// Logs a failure thrown from a callback of the component with this instance id and class, with
// the component's type and its object's path (or that it is gone, when the callback destroyed it).
void LogComponentFailure(int instanceId, const std::type_info& type, const char* callback,
                         std::exception_ptr failure);

// Runs one lifecycle callback of a component; what it throws is logged and goes no further, so
// one broken component never ends the frame.
template <class F> void GuardedCall(const Component* component, const char* callback, F&& call) noexcept {
    // Read before the call, which may destroy the component.
    int id = component->GetInstanceID();
    const std::type_info& type = typeid(*component);
    try {
        call();
    } catch (...) {
        LogComponentFailure(id, type, callback, std::current_exception());
    }
}

struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    std::future<std::shared_ptr<nlohmann::json>> parsed; // empty future for builder scenes
    std::unique_ptr<Scene> staged;                       // built, not yet activated
    std::string error;
};

struct Runtime::Impl {
    std::thread::id mainThread = std::this_thread::get_id();
    std::chrono::steady_clock::time_point startClock = std::chrono::steady_clock::now();

    // Scenes
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* persistentScene = nullptr;
    int nextSceneHandle = 0;
    Event<Scene*, LoadSceneMode> sceneLoaded;
    std::map<std::string, std::function<void(Scene&)>> builders;
    std::vector<std::unique_ptr<PendingLoad>> pendingLoads;

    // Scratch stacks of the activation walk (see PropagateActive).
    std::vector<Ref<Component>> activationComponents;
    std::vector<Ref<SceneObject>> activationChildren;

    // Per-frame lists
    std::vector<Component*> updateList;
    size_t updateHoles = 0;
    std::vector<Ref<Component>> startQueue;

    struct RoutineEntry {
        RoutineId id;
        Routine::Handle handle;
        Component* owner;
        long lastStepFrame;
        bool stopped;
    };
    std::vector<RoutineEntry> routines;
    RoutineId nextRoutineId = 0;
    RoutineId runningRoutine = 0;

    struct InvokeEntry {
        Ref<Component> target;
        std::string method;
        double due;
        float repeat; // <0: once
        bool cancelled;
    };
    std::vector<InvokeEntry> invokes;

    std::vector<Ref<Object>> pendingDestroy;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks;
    int nextHookId = 0;
    std::vector<std::function<void()>> startupHooks;
    bool startupHooksRan = false;

    // Time
    float deltaTime = 0;
    double time = 0;
    long frameCount = 0;

    bool quitRequested = false;
    int exitCode = 0;
    int targetFrameRate = -1;

    // Lifecycle
    void PropagateActive(SceneObject* object);
    void Enable(Component* c);
    void Disable(Component* c);
    void AwakeAndEnable(Component* c);
    void DestroySceneObject(SceneObject* object);
    void DestroyComponent(Component* c);
    void DestroyTree(SceneObject* object);
    void StopRoutinesOf(Component* c);
    void RunStarts();
    void RunRoutines(bool endOfFrame);
    void RunInvokes();
    void RunHooks(FramePhase phase);
    void CompactUpdateList();
    void FlushDestroyed();

    // Scenes
    Scene* NewScene(const std::string& name, bool loaded);
    std::unique_ptr<Scene> Stage(const std::string& name);
    void MoveToPersistent(SceneObject* root);
    void ActivateScene(Scene* scene, LoadSceneMode mode);
    void UnloadAllBut(Scene* keep); // and the persistent scene
    void RemoveScene(Scene* scene);
    void PollLoads();
    void AfterSceneLoaded(Scene* scene, LoadSceneMode mode);
};

} // namespace Orvana
