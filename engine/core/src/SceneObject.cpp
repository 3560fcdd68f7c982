/*
 * Maintains the object tree and the components' side of the lifecycle. A parent or a scene's root
 * list owns each attached object through a unique_ptr, and moving an object takes that pointer out
 * of one list and puts it into another. Once the links are in place, the runtime's PropagateActive
 * decides which handlers have to run. Components put routines and delayed calls into lists held by
 * the runtime, which steps them during a frame and removes finished entries. Because handlers may
 * destroy what is being worked on, several walks here go over a snapshot of Refs.
 */
#include "Orvana/Core/SceneObject.h"

#include "Orvana/Core/Log.h"
#include "Orvana/Core/SceneManager.h"
#include "RuntimeImpl.h"

#include <algorithm>

namespace Orvana {

SceneObject::SceneObject(std::string name) {
    SetName(std::move(name));
}

SceneObject::~SceneObject() {
    // Children and components go first, while this object is still whole.
    _children.clear();
    _components.clear();
}

// A child goes to the end of its parent's list. A root joins the active scene, and a scene is made
// first if there is none.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = owned.get();
    if (parent) {
        parent->AttachChild(std::move(owned), parent->ChildCount());
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        if (!scene) scene = SceneManager::CreateScene("Untitled");
        // The scene must be set before PropagateActive, which asks it whether a root may be
        // active.
        raw->SetSceneRecursive(scene);
        scene->_roots.push_back(std::move(owned));
        Runtime::Get().impl().PropagateActive(raw);
    }
    return raw;
}

// The caller owns the result. Having neither parent nor scene, it stays inactive, so components
// added to it are not awakened until it is attached somewhere live.
std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::make_unique<SceneObject>(std::move(name));
}

// Changes only the object's own switch; whether it is really active also depends on its ancestors
// and scene, which PropagateActive works out.
void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Runtime::Get().impl().PropagateActive(this);
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[index].get();
}

int SceneObject::SiblingIndex() const {
    // With neither parent nor scene the object's own children stand in as the list; it cannot be
    // found among them, so the result is 0.
    const auto& list = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::NotifyChildrenChanged() {
    // Handlers may add or remove components, so the calls go through a snapshot, and each entry is
    // checked again just before its call.
    std::vector<Ref<Component>> comps;
    for (auto& c : _components)
        comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c && c->IsActiveAndEnabled()) c->OnTransformChildrenChanged();
}

// The index is the final position, counted after the object has been taken out. Moving A to 2 in
// [A, B, C, D] leaves [B, C, D] and then gives [B, C, A, D]. Values out of range are clamped.
void SceneObject::SetSiblingIndex(int index) {
    auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!list) return;
    int cur = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (cur == index) return;
    auto owned = std::move((*list)[cur]);
    list->erase(list->begin() + cur);
    list->insert(list->begin() + index, std::move(owned));
    Transform::HierarchyChanged();
    if (_parent) _parent->NotifyChildrenChanged();
}

void SceneObject::SetAsLastSibling() {
    auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

// An object counts as a child of itself, which is how SetParent also refuses to make an object its
// own parent.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

// Follows names separated by slashes, one level per part, and returns null when a part has no
// match. Empty parts are skipped, so "a//b" equals "a/b" and an empty path gives the object
// itself. Among children of the same name only the first is followed, even if the rest of the path
// exists under another.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (auto& ch : cur->_children)
            if (ch->Name() == part) {
                next = ch.get();
                break;
            }
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

// Names from the root down, joined by slashes, as in "Root/Panel/Title". The root's own name is
// included, whereas Find expects a path that starts below the object.
std::string SceneObject::Path() const {
    std::string p = Name();
    for (const SceneObject* o = _parent; o; o = o->_parent)
        p = o->Name() + "/" + p;
    return p;
}

// Returns null if the component did not survive its own Awake or OnEnable. On an inactive object
// nothing is called yet; PropagateActive wakes the component when the object becomes active.
Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_sceneObject = this;
    // Awake may destroy the component, or its whole object, at once.
    Ref<Component> alive(raw);
    _components.push_back(std::move(component));
    if (_activeInHierarchy) Runtime::Get().impl().AwakeAndEnable(raw);
    return alive.Get();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& ch : _children)
        ch->SetSceneRecursive(scene);
}

// Hands ownership to the caller, or returns null if no list holds the object. The parent link is
// cleared, but _scene keeps its old value.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    Transform::HierarchyChanged();
    auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    std::unique_ptr<SceneObject> owned;
    if (list) {
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it->get() == this) {
                owned = std::move(*it);
                list->erase(it);
                break;
            }
    }
    _parent = nullptr;
    return owned;
}

// Links, scene and list position are complete before the first handler runs. Activation comes last
// and acts only on a difference, so a move between two active parents calls neither OnDisable nor
// OnEnable.
void SceneObject::AttachChild(std::unique_ptr<SceneObject> child, int index) {
    SceneObject* raw = child.get();
    raw->_parent = this;
    Transform::HierarchyChanged(); // rects below the child now measure against a new parent
    raw->SetSceneRecursive(_scene);
    // ChildCount is itself allowed, as it means appending.
    index = std::clamp(index, 0, ChildCount());
    _children.insert(_children.begin() + index, std::move(child));
    raw->NotifyDimensionsChanged();
    NotifyChildrenChanged();
    Runtime::Get().impl().PropagateActive(raw);
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    AttachChild(std::move(child), ChildCount());
    return raw;
}

// Moves the object to the end of the new parent's children, or makes it a root when parent is
// null. A parent inside the object's own subtree is refused, because it would close a loop that
// the walks up the tree could not leave.
void SceneObject::SetParent(SceneObject* parent) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot make \"" + Name() + "\" a child of its own descendant \"" + parent->Name() + "\"",
                   this);
        return;
    }
    SceneObject* oldParent = _parent;
    // An object that becomes a root stays in the scene it was in; the active scene is used only if
    // it had none.
    Scene* scene = _scene;
    Transform::HierarchyChanged();
    auto owned = DetachFromOwner();
    if (!owned) return; // detached objects (templates) are owned by someone else
    if (oldParent) oldParent->NotifyChildrenChanged();
    if (parent) {
        parent->AttachChild(std::move(owned), parent->ChildCount());
    } else {
        if (!scene) scene = SceneManager::GetActiveScene();
        if (!scene) scene = SceneManager::CreateScene("Untitled");
        SetSceneRecursive(scene);
        scene->_roots.push_back(std::move(owned));
        NotifyDimensionsChanged();
        Runtime::Get().impl().PropagateActive(this);
    }
    // The object's own components hear of the move last, with the new parent in place and
    // activation settled. Those that are not live are left out.
    std::vector<Ref<Component>> comps;
    for (auto& c : _components)
        comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c && c->IsActiveAndEnabled()) c->OnTransformParentChanged();
}

void SceneObject::NotifyDimensionsChanged() {
    for (auto& c : _components)
        if (c->_live) c->OnRectTransformDimensionsChange();
    for (auto& ch : _children) {
        // A child whose anchors do not stretch and whose pivot-relative size is fixed still moves
        // when the parent resizes; layout listens for either.
        ch->NotifyDimensionsChanged();
    }
}

// ---- Component ----------------------------------------------------------------------------

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _sceneObject->GetTransform();
}

// Reached when Update is not overridden. The bit set here and the one from LateUpdate together
// make 3, at which StepFrame drops the component from its list.
void Component::Update() {
    _baseFrameCalls |= 1;
}
void Component::LateUpdate() {
    _baseFrameCalls |= 2;
}

bool Component::IsActiveAndEnabled() const {
    // _live is kept by the runtime's Enable and Disable, so it already combines the component's
    // own switch with the state of its object.
    return _live;
}

// On an inactive object only the switch is stored; AwakeAndEnable reads it when the object is next
// activated.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_sceneObject || !_sceneObject->ActiveInHierarchy()) return;
    auto& rt = Runtime::Get().impl();
    if (enabled)
        rt.AwakeAndEnable(this);
    else if (_live)
        rt.Disable(this);
}

// Returns 0 if there is nothing left to stop: the routine was invalid, was refused, or finished in
// its first run. Real ids start at 1.
RoutineId Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return 0;
    if (!_live) {
        Log::Error("Routine couldn't be started because the object \"" +
                       (_sceneObject ? _sceneObject->Name() : Name()) +
                       "\" is inactive or the component is disabled",
                   this);
        return 0;
    }
    auto& rt = Runtime::Get().impl();
    // From here on the runtime's list is responsible for the coroutine frame, and it must be
    // destroyed explicitly.
    auto handle = routine.Release();
    RoutineId id = ++rt.nextRoutineId;
    rt.routines.push_back({id, handle, this, rt.frameCount, false});
    // Runs at once up to its first wait, like any call.
    RoutineId outer = rt.runningRoutine;
    rt.runningRoutine = id;
    handle.resume();
    rt.runningRoutine = outer;
    // Looked up again by id, because the resumed code may have started routines and moved the
    // vector's storage.
    for (auto& r : rt.routines)
        if (r.id == id) {
            if (handle.done() || r.stopped) {
                if (handle.promise().failure)
                    Log::Exception("Exception", ExceptionText(handle.promise().failure), this);
                handle.destroy();
                r.handle = {};
                r.stopped = true;
                return 0;
            }
            break;
        }
    return id;
}

// Ignores ids that belong to another component. A routine that stops itself is only marked, and
// its frame is freed after it next suspends or ends.
void Component::StopRoutine(RoutineId id) {
    auto& rt = Runtime::Get().impl();
    for (auto& r : rt.routines)
        if (r.id == id && r.owner == this && !r.stopped) {
            r.stopped = true;
            if (id != rt.runningRoutine && r.handle) {
                r.handle.destroy();
                r.handle = {};
            }
        }
}

void Component::StopAllRoutines() {
    Runtime::Get().impl().StopRoutinesOf(this);
}

// A negative delay counts as 0. A call scheduled without delay from Update still runs in the same
// frame, as delayed calls follow the update pass. Disabling the component stops its routines but
// not these calls.
void Component::Invoke(const std::string& method, float delaySeconds) {
    auto& rt = Runtime::Get().impl();
    rt.invokes.push_back({Ref<Component>(this), method, rt.time + std::max(0.f, delaySeconds), -1.f, false});
}

// The repeat time is kept at 0 or above because a negative value marks a one-time call. With 0 the
// method runs once per frame, since a pass makes at most one call per entry.
void Component::InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds) {
    auto& rt = Runtime::Get().impl();
    rt.invokes.push_back({Ref<Component>(this), method, rt.time + std::max(0.f, delaySeconds),
                          std::max(0.f, repeatSeconds), false});
}

// Entries are only marked, which allows cancelling from inside an invoked method while RunInvokes
// is walking the list; that pass removes them at its end.
void Component::CancelInvoke() {
    for (auto& e : Runtime::Get().impl().invokes)
        if (e.target == this) e.cancelled = true;
}

void Component::CancelInvoke(const std::string& method) {
    for (auto& e : Runtime::Get().impl().invokes)
        if (e.target == this && e.method == method) e.cancelled = true;
}

// A one-time call is marked before its method runs, so asking from inside that method gives false
// unless it has been scheduled again.
bool Component::IsInvoking(const std::string& method) const {
    for (auto& e : Runtime::Get().impl().invokes)
        if (e.target.RawPointer() == this && !e.cancelled && e.method == method) return true;
    return false;
}

} // namespace Orvana
