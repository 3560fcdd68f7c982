#pragma once
// Data assets: objects loaded from the resource store by name, living until released.
#include "Orvana/Core/Object.h"

#include <memory>
#include <string>

namespace Orvana {

class SceneObject;

class Asset : public Object {
public:
    // The name the resource store knows it by ("AppSystems", "Templates/Button"); empty for an
    // asset made at run time.
    const std::string& ResourceName() const { return _resourceName; }
    void SetResourceName(std::string name) { _resourceName = std::move(name); }

    // Runs after the asset's fields have been read.
    virtual void OnAfterLoad() {}

private:
    std::string _resourceName;
};

// A template: a detached tree of scene objects that Instantiate copies. Its objects are never
// active themselves.
class TemplateAsset final : public Asset {
public:
    explicit TemplateAsset(std::unique_ptr<SceneObject> root);
    ~TemplateAsset() override;
    SceneObject* Root() const { return _root.get(); }

private:
    std::unique_ptr<SceneObject> _root;
};

} // namespace Orvana
