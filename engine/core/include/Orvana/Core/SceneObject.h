#pragma once
// A node of the scene tree: a name, an active flag, a rectangle, ordered children (sibling
// order is draw order) and components. A scene object owns its children and components; root
// objects are owned by their scene.
#include "Orvana/Core/Component.h"
#include "Orvana/Core/Object.h"
#include "Orvana/Core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvana {

class Component;
class Scene;

class SceneObject final : public Object {
public:
    // Creates an active object under `parent`, or at the root of the active scene.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // Detached object owned by the caller (templates; never activated while detached).
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);

    explicit SceneObject(std::string name);
    ~SceneObject() override;

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Scene* GetScene() const { return _scene; }
    SceneObject* Parent() const { return _parent; }
    // Moves this object under `parent` (null: root of its scene), as the last child.
    void SetParent(SceneObject* parent);
    // Takes ownership of a detached subtree as the last child.
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject* Child(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const SceneObject* ancestor) const; // true for itself too
    // "a/b/c" below this object; null if absent.
    SceneObject* Find(std::string_view path) const;
    // "Root/a/b" from the scene root.
    std::string Path() const;

    // Components
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        // Null if the component's Awake destroyed it (or its object).
        return static_cast<T*>(
            AddComponent(std::unique_ptr<Component>(std::make_unique<T>(std::forward<Args>(args)...))));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive() && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (auto& ch : _children)
            ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class Scene;
    friend class Runtime;
    friend class Transform;
    friend class Object;

    void AttachChild(std::unique_ptr<SceneObject> child, int index);
    std::unique_ptr<SceneObject> DetachFromOwner();
    void SetSceneRecursive(Scene* scene);
    void UpdateActiveInHierarchy();
    void NotifyDimensionsChanged();
    void NotifyChildrenChanged();

    Transform _transform{this};
    std::string _tag;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace Orvana

template <class T> T* Orvana::Component::GetComponent() const {
    return _sceneObject ? _sceneObject->GetComponent<T>() : nullptr;
}
