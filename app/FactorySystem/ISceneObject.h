#pragma once
// Something that lives on a scene object as a component.
namespace Orvana {
class Component;
class SceneObject;
class Transform;
} // namespace Orvana

namespace FactorySystem {

class ISceneObject {
public:
    virtual ~ISceneObject() = default;
    virtual Orvana::Component* behaviour() = 0;
    Orvana::SceneObject* sceneObject();
    Orvana::Transform& transform();
};

} // namespace FactorySystem
