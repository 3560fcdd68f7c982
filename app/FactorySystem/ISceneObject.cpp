#include "FactorySystem/ISceneObject.h"

#include <Orvana/Core/Component.h>

namespace FactorySystem {

Orvana::SceneObject* ISceneObject::sceneObject() {
    return behaviour()->GetSceneObject();
}
Orvana::Transform& ISceneObject::transform() {
    return behaviour()->GetTransform();
}

} // namespace FactorySystem
