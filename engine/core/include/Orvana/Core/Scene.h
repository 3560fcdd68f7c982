#pragma once
// A scene: a named set of root scene objects. Scenes load from "<content>/Scenes/<Name>.scene"
// or from a builder function registered in code.
#include <memory>
#include <string>
#include <vector>

namespace Orvana {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int Handle() const { return _handle; }
    // Loaded scenes are live: their objects get lifecycle calls.
    bool IsLoaded() const { return _loaded; }
    int RootCount() const { return static_cast<int>(_roots.size()); }
    void GetRootObjects(std::vector<SceneObject*>& out) const;
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    SceneObject* FindRoot(const std::string& name) const;
    // "Canvas/Screens/Login" from a root.
    SceneObject* Find(const std::string& path) const;

    // A new object at the root of this scene (active, and live if the scene is loaded).
    SceneObject* CreateRoot(std::string name);
    // Takes a built subtree as a new root.
    SceneObject* AddRoot(std::unique_ptr<SceneObject> root);

private:
    friend class SceneObject;
    friend class Runtime;
    std::string _name;
    int _handle = 0;
    bool _loaded = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace Orvana
