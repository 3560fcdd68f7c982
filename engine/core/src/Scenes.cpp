/*
 * Keeps the runtime's scene list: builds scenes, makes them live and tears them down. A scene is
 * first staged outside the list and filled by a registered builder or from parsed JSON, and it
 * joins the list once that has succeeded, so a failed load leaves the running scenes alone.
 * ActivateScene then unloads others if asked, wakes the roots and raises the loaded event.
 * LoadScene does all this in one call, while LoadSceneAsync queues a request that PollLoads moves
 * forward a step at a time. Objects moved to the persistent scene outlive single-mode loads.
 */
#include "Loader.h"
#include "Orvana/Core/Log.h"
#include "Orvana/Core/Resources.h"
#include "Orvana/Core/SceneManager.h"
#include "RuntimeImpl.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orvana {

// Clearing here destroys the roots while the scene's other members still exist; left to member
// destruction, that would depend on declaration order.
Scene::~Scene() {
    _roots.clear();
}

// Replaces what out held. The pointers are borrowed: the scene still owns the roots.
void Scene::GetRootObjects(std::vector<SceneObject*>& out) const {
    out.clear();
    for (auto& r : _roots)
        out.push_back(r.get());
}

// When several roots share a name, the first in root order wins.
SceneObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : _roots)
        if (r->Name() == name) return r.get();
    return nullptr;
}

// For "A/B/C" the root "A" is looked up here and "B/C" is passed on to it. Without a slash the
// whole path is the root's name.
SceneObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    SceneObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->Find(std::string_view(path).substr(slash + 1));
}

SceneObject* Scene::CreateRoot(std::string name) {
    return AddRoot(SceneObject::CreateDetached(std::move(name)));
}

// Takes ownership and returns a borrowed pointer. The root is in the list before it is activated,
// so code run by the activation already finds it in the scene.
SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> root) {
    SceneObject* raw = root.get();
    raw->_parent = nullptr;
    raw->SetSceneRecursive(this);
    _roots.push_back(std::move(root));
    // In a staged scene the root stays dormant until ActivateScene wakes all roots together.
    if (_loaded) Runtime::Get().impl().PropagateActive(raw);
    return raw;
}

// Unlike a staged scene, this one is in the list at once, whatever its loaded flag says. The list
// owns it.
Scene* Runtime::Impl::NewScene(const std::string& name, bool loaded) {
    auto s = Stage(name);
    s->_loaded = loaded;
    Scene* raw = s.get();
    scenes.push_back(std::move(s));
    return raw;
}

// Staged scenes are not in the scene list yet, so nothing in them is live.
std::unique_ptr<Scene> Runtime::Impl::Stage(const std::string& name) {
    auto s = std::make_unique<Scene>(name);
    s->_handle = ++nextSceneHandle;
    return s;
}

// Expects a root: the search covers the scene's root list alone, so a child would not be found and
// nothing would move.
void Runtime::Impl::MoveToPersistent(SceneObject* root) {
    Scene* target = SceneManager::PersistentScene();
    Scene* from = root->GetScene();
    if (from == target || !from) return;
    auto& roots = from->_roots;
    for (auto it = roots.begin(); it != roots.end(); ++it)
        if (it->get() == root) {
            // Ownership is taken out before the erase, which would otherwise destroy the object.
            // The erase also invalidates the iterator, hence the return straight after the move.
            auto owned = std::move(*it);
            roots.erase(it);
            owned->SetSceneRecursive(target);
            target->_roots.push_back(std::move(owned));
            return;
        }
}

void Runtime::Impl::RemoveScene(Scene* scene) {
    // Roots go last to first, each with its lifecycle calls.
    while (!scene->_roots.empty()) {
        SceneObject* root = scene->_roots.back().get();
        DestroySceneObject(root);
        // The root is popped here if destroying it left it at the back. Only addresses are
        // compared, since root may already be gone, and a root added meanwhile is taken by the
        // next round.
        if (!scene->_roots.empty() && scene->_roots.back().get() == root) scene->_roots.pop_back();
    }
    scene->_loaded = false;
    // Both pointers are dropped before the erase below frees the scene, so neither is left
    // dangling.
    if (activeScene == scene) activeScene = nullptr;
    if (persistentScene == scene) persistentScene = nullptr;
    std::erase_if(scenes, [scene](auto& s) { return s.get() == scene; });
    if (!activeScene) {
        // The first remaining scene that is not the persistent one becomes active. With none left,
        // there is no active scene.
        for (auto& s : scenes)
            if (s.get() != persistentScene) {
                activeScene = s.get();
                break;
            }
    }
}

void Runtime::Impl::UnloadAllBut(Scene* keep) {
    // Collected first because RemoveScene erases from the list being walked.
    std::vector<Scene*> doomed;
    for (auto& s : scenes)
        if (s.get() != persistentScene && s.get() != keep) doomed.push_back(s.get());
    for (Scene* s : doomed)
        RemoveScene(s);
}

// The scene must already be in the list. In single mode the others are torn down before anything
// in the new scene wakes up.
void Runtime::Impl::ActivateScene(Scene* scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) UnloadAllBut(scene);
    // Set before the roots wake, so a root added from their callbacks is activated by AddRoot
    // itself; the snapshot below does not include it.
    scene->_loaded = true;
    if (mode == LoadSceneMode::Single || !activeScene) activeScene = scene;
    // Callbacks may add or destroy roots, so the loop runs over its own references and skips those
    // that have become empty.
    std::vector<Ref<SceneObject>> roots;
    for (auto& r : scene->_roots)
        roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r) PropagateActive(r.Get());
    AfterSceneLoaded(scene, mode);
}

void Runtime::Impl::AfterSceneLoaded(Scene* scene, LoadSceneMode mode) {
    sceneLoaded.Invoke(scene, mode);
    if (!startupHooksRan) {
        // Set before the hooks run, so a hook that loads a scene does not start them again. They
        // follow the first scene's loaded event.
        startupHooksRan = true;
        // A copy, so a hook that registers another does not disturb the loop.
        auto hooksToRun = startupHooks;
        for (auto& h : hooksToRun)
            h();
    }
}

static std::filesystem::path SceneFile(const std::string& name) {
    return Resources::ContentRoot() / "Scenes" / (name + ".scene");
}

// A registered builder takes precedence over file data. On failure the scene may be half filled,
// and the callers drop it.
static bool BuildStaged(Runtime::Impl& rt, const std::string& name, const nlohmann::json* data, Scene& scene,
                        std::string& error) {
    if (auto b = rt.builders.find(name); b != rt.builders.end()) {
        try {
            b->second(scene);
            return true;
        } catch (const std::exception& e) {
            error = "scene \"" + name + "\": " + e.what();
            return false;
        }
    }
    if (!data) {
        error = "scene \"" + name + "\" not found";
        return false;
    }
    return BuildScene(*data, scene, SceneFile(name).string(), error);
}

// Takes each request through parsing, staging and activation without waiting for the file. Staging
// and activation fall in separate calls.
void Runtime::Impl::PollLoads() {
    for (size_t i = 0; i < pendingLoads.size(); ++i) {
        auto& load = *pendingLoads[i];
        auto& op = *load.op;
        if (!load.staged && load.error.empty()) {
            std::shared_ptr<nlohmann::json> data;
            if (load.parsed.valid()) {
                // A zero wait merely asks whether the worker has finished.
                if (load.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                    op._progress = 0.3f;
                    continue;
                }
                // get() empties the future, so it can be called once. That holds because this pass
                // ends with either a staged scene or an error.
                data = load.parsed.get();
                // A builder registered since the request can still supply the scene when the file
                // could not be read.
                if (!data && !builders.count(load.name))
                    load.error = "scene \"" + load.name + "\": could not be read";
            }
            if (load.error.empty()) {
                auto staged = Stage(load.name);
                if (BuildStaged(*this, load.name, data.get(), *staged, load.error))
                    load.staged = std::move(staged);
            }
            if (!load.error.empty()) {
                Log::Error("Failed to load scene: " + load.error);
                op._failed = true;
                op._done = true;
                op._progress = 1;
                op.Completed.Invoke(&op);
                pendingLoads.erase(pendingLoads.begin() + static_cast<long>(i));
                // Steps back so the entry that slid into this slot is not skipped. At index 0 the
                // unsigned value wraps, and the loop's increment brings it back to 0.
                --i;
                continue;
            }
            op._progress = 0.9f;
            continue; // activation, if allowed, happens next frame at the earliest
        }
        // While activation is not allowed, the finished scene waits here with its progress at 0.9.
        if (load.staged && op.AllowSceneActivation) {
            auto owned = std::move(load.staged);
            Scene* scene = owned.get();
            scenes.push_back(std::move(owned));
            // Erasing the request ends the references load and op, so the operation, mode and
            // scene are kept separately. The erase comes before activation because callbacks may
            // queue further loads.
            auto opHolder = load.op;
            LoadSceneMode mode = load.mode;
            pendingLoads.erase(pendingLoads.begin() + static_cast<long>(i));
            --i;
            ActivateScene(scene, mode);
            // Loaded-event handlers have already run by now, so during them the operation does not
            // yet count as done.
            opHolder->_scene = scene;
            opHolder->_progress = 1;
            opHolder->_done = true;
            opHolder->Completed.Invoke(opHolder.get());
        }
    }
}

namespace SceneManager {

// The scene is built before activation unloads anything, so on failure the result is null and the
// current scenes stay.
Scene* LoadScene(const std::string& name, LoadSceneMode mode) {
    auto& rt = Runtime::Get().impl();
    std::string error;
    std::shared_ptr<nlohmann::json> data;
    if (!rt.builders.count(name)) {
        data = ParseJsonFile(SceneFile(name), error);
        if (!data) {
            Log::Error("Failed to load scene \"" + name + "\": " + error);
            return nullptr;
        }
    }
    auto staged = rt.Stage(name);
    if (!BuildStaged(rt, name, data.get(), *staged, error)) {
        Log::Error("Failed to load scene: " + error);
        return nullptr;
    }
    Scene* scene = staged.get();
    rt.scenes.push_back(std::move(staged));
    rt.ActivateScene(scene, mode);
    return scene;
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto& rt = Runtime::Get().impl();
    auto load = std::make_unique<PendingLoad>();
    load->name = name;
    load->mode = mode;
    load->op = std::make_shared<AsyncOperation>();
    // With a builder no worker is started, the future stays invalid, and PollLoads goes straight
    // to building.
    if (!rt.builders.count(name)) {
        auto file = SceneFile(name);
        // Reading and parsing happen off the main thread; building the objects does not.
        load->parsed = std::async(std::launch::async, [file]() {
            std::string err;
            return ParseJsonFile(file, err);
        });
    }
    auto op = load->op;
    rt.pendingLoads.push_back(std::move(load));
    return op;
}

int PendingLoadCount() {
    return static_cast<int>(Runtime::Get().impl().pendingLoads.size());
}

// The pointer is only compared with the list until it is found, so an unknown one gives false. The
// loop must end after RemoveScene, which changes the list.
bool UnloadScene(Scene* scene) {
    auto& rt = Runtime::Get().impl();
    if (!scene) return false;
    for (auto& s : rt.scenes)
        if (s.get() == scene) {
            rt.RemoveScene(scene);
            return true;
        }
    return false;
}

Scene* CreateScene(const std::string& name) {
    auto& rt = Runtime::Get().impl();
    Scene* s = rt.NewScene(name, true);
    if (!rt.activeScene) rt.activeScene = s;
    return s;
}

Scene* GetActiveScene() {
    return Runtime::Get().impl().activeScene;
}
void SetActiveScene(Scene* scene) {
    if (scene && scene->IsLoaded()) Runtime::Get().impl().activeScene = scene;
}
int SceneCount() {
    auto& rt = Runtime::Get().impl();
    return static_cast<int>(rt.scenes.size()) - (rt.persistentScene ? 1 : 0);
}
// The index skips the persistent scene, in step with SceneCount. A negative or too large index
// gives null.
Scene* GetSceneAt(int index) {
    auto& rt = Runtime::Get().impl();
    int i = 0;
    for (auto& s : rt.scenes) {
        if (s.get() == rt.persistentScene) continue;
        if (i++ == index) return s.get();
    }
    return nullptr;
}
Scene* GetSceneByName(const std::string& name) {
    for (auto& s : Runtime::Get().impl().scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}
bool SceneExists(const std::string& name) {
    return Runtime::Get().impl().builders.count(name) || std::filesystem::exists(SceneFile(name));
}

// Created on first use and never made active here.
Scene* PersistentScene() {
    auto& rt = Runtime::Get().impl();
    if (!rt.persistentScene) {
        rt.persistentScene = rt.NewScene("DontDestroyOnLoad", true);
    }
    return rt.persistentScene;
}

// Scenes hold roots, so the topmost ancestor moves and takes the whole tree with it.
void DontDestroyOnLoad(SceneObject* object) {
    if (IsNull(object)) return;
    SceneObject* root = object;
    while (root->Parent())
        root = root->Parent();
    Runtime::Get().impl().MoveToPersistent(root);
}

Event<Scene*, LoadSceneMode>& SceneLoaded() {
    return Runtime::Get().impl().sceneLoaded;
}

// A later builder for the same name replaces the earlier one.
void RegisterSceneBuilder(const std::string& name, std::function<void(Scene&)> builder) {
    Runtime::Get().impl().builders[name] = std::move(builder);
}

} // namespace SceneManager
} // namespace Orvana
