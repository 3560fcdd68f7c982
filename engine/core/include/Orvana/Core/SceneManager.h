#pragma once
// Loading scenes, single (replacing every loaded scene but the persistent one) or additive,
// synchronously or asynchronously with activation held back at progress 0.9.
#include "Orvana/Core/Event.h"

#include <functional>
#include <memory>
#include <string>

namespace Orvana {

class Scene;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    // 0..0.9 while loading; stays at 0.9 until activation is allowed; 1 when done.
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool Failed() const { return _failed; }
    bool AllowSceneActivation = true;
    Scene* LoadedScene() const { return _scene; }
    Event<AsyncOperation*> Completed;

private:
    friend class Runtime;
    float _progress = 0;
    bool _done = false;
    bool _failed = false;
    Scene* _scene = nullptr;
};

namespace SceneManager {
// Null (and an error in the log) if the scene is missing or broken; the loaded scenes are then
// left as they were.
Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                               LoadSceneMode mode = LoadSceneMode::Single);
// Asynchronous loads not yet activated (nor failed).
int PendingLoadCount();
bool UnloadScene(Scene* scene);
Scene* CreateScene(const std::string& name); // an empty loaded scene
Scene* GetActiveScene();
void SetActiveScene(Scene* scene);
int SceneCount();
Scene* GetSceneAt(int index);
Scene* GetSceneByName(const std::string& name);
bool SceneExists(const std::string& name);
// Moves the object's root to the scene that survives scene changes.
void DontDestroyOnLoad(SceneObject* object);
Scene* PersistentScene();

// Raised after a scene has loaded and its objects have been activated.
Event<Scene*, LoadSceneMode>& SceneLoaded();

// A scene built in code instead of read from a file (tests and generated scenes).
void RegisterSceneBuilder(const std::string& name, std::function<void(Scene&)> builder);
} // namespace SceneManager

} // namespace Orvana
