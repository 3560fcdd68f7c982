#pragma once
// Copies of scene objects: a deep copy of the object, its components and its children, with
// references that point inside the copied subtree remapped to the copies (references to
// anything outside stay as they were).
#include "Orvana/Core/SceneObject.h"

namespace Orvana {

// The copy goes under `parent`, or at the root of the active scene. Null (with an error in the
// log) if a component could not be copied.
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr);

template <class T>
T* Instantiate(const T* component, SceneObject* parent = nullptr) requires std::is_base_of_v<Component, T> {
    const SceneObject* so = component->GetSceneObject();
    SceneObject* copy = Instantiate(so, parent);
    if (!copy) return nullptr;
    // Same index among the same components.
    const auto& src = so->Components();
    for (size_t i = 0; i < src.size() && i < copy->Components().size(); ++i)
        if (src[i].get() == component) return dynamic_cast<T*>(copy->Components()[i].get());
    return nullptr;
}

} // namespace Orvana
