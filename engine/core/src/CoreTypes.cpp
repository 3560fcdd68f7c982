#include "Orvana/Core/Asset.h"
#include "Orvana/Core/Component.h"
#include "Orvana/Core/Serialization.h"

namespace Orvana {

void RegisterCoreTypes() {
    TypeBuilder<Object>("Object");
    TypeBuilder<Component>("Component").Base<Object>();
    TypeBuilder<Asset>("Asset").Base<Object>();
    TypeBuilder<SceneObject>("SceneObject").Base<Object>().Method("SetActive", &SceneObject::SetActive);
}

} // namespace Orvana
