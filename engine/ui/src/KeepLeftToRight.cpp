/*
 * Mirrors the component's enabled state into a flag on its Transform and marks the object's layout
 * for rebuild after each change. It also registers the type.
 */
#include "Orvana/UI/KeepLeftToRight.h"

#include "Orvana/Core/Serialization.h"
#include "Orvana/UI/Layout.h"

namespace Orvana::UI {

void KeepLeftToRight::OnEnable() {
    GetTransform().SetKeepLeftToRight(true);
    LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
}

void KeepLeftToRight::OnDisable() {
    GetTransform().SetKeepLeftToRight(false);
    LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
}

void RegisterKeepLeftToRightType() {
    TypeBuilder<KeepLeftToRight>("KeepLeftToRight").Base<Component>();
}

} // namespace Orvana::UI
