#include "Utils/RowOrColumn.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>

#include <vector>

namespace Utils {

bool RowOrColumn::Arrange() {
    Orvana::Transform& self = GetTransform();
    std::vector<Orvana::Transform*> shown;
    float width = 0;
    for (const auto& object : GetSceneObject()->Children()) {
        if (!object->ActiveSelf()) continue;
        Orvana::Transform* child = &object->GetTransform();
        shown.push_back(child);
        width += child->SizeDelta().x;
    }
    if (shown.empty()) return true;
    const float gaps = Spacing * static_cast<float>(shown.size() - 1);
    const bool row = width + gaps <= self.Size().x;
    // From the top: a row along it, a column down from it.
    const float top = self.Size().y / 2;
    float at = row ? -(width + gaps) / 2 : top;
    for (Orvana::Transform* child : shown) {
        const Orvana::Vector2 size = child->SizeDelta();
        Orvana::Vector2 position =
            row ? Orvana::Vector2{at + size.x / 2, top - size.y / 2} : Orvana::Vector2{0, at - size.y / 2};
        if (!(child->AnchoredPosition() == position)) child->SetAnchoredPosition(position);
        at += row ? size.x + Spacing : -(size.y + Spacing);
    }
    return row;
}

void RegisterRowOrColumnType() {
    Orvana::TypeBuilder<RowOrColumn>("RowOrColumn")
        .Base<Orvana::Component>()
        .Field("Spacing", &RowOrColumn::Spacing)
        .Method("Arrange", &RowOrColumn::Arrange);
}

} // namespace Utils
