#include "Utils/RowOrColumn.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>

#include <algorithm>
#include <vector>

namespace Utils {

int RowOrColumn::Arrange() {
    Orvana::Transform& self = GetTransform();
    const float available = self.Size().x;
    // Rows of children, each wide enough for at least one.
    std::vector<std::vector<Orvana::Transform*>> rows(1);
    float rowWidth = 0;
    for (const auto& object : GetSceneObject()->Children()) {
        if (!object->ActiveSelf()) continue;
        Orvana::Transform* child = &object->GetTransform();
        const float w = child->SizeDelta().x;
        if (!rows.back().empty() && rowWidth + Spacing + w > available) {
            rows.emplace_back();
            rowWidth = 0;
        }
        rowWidth += (rows.back().empty() ? 0 : Spacing) + w;
        rows.back().push_back(child);
    }
    float y = self.Size().y / 2; // from the top, relative to the centre
    for (const auto& row : rows) {
        float width = 0, height = 0;
        for (Orvana::Transform* child : row) {
            width += child->SizeDelta().x;
            height = std::max(height, child->SizeDelta().y);
        }
        width += Spacing * static_cast<float>(row.size() > 0 ? row.size() - 1 : 0);
        float x = -width / 2;
        for (Orvana::Transform* child : row) {
            const Orvana::Vector2 size = child->SizeDelta();
            const Orvana::Vector2 position{x + size.x / 2, y - size.y / 2};
            if (!(child->AnchoredPosition() == position)) child->SetAnchoredPosition(position);
            x += size.x + Spacing;
        }
        y -= height + Spacing;
    }
    return rows.front().empty() ? 0 : static_cast<int>(rows.size());
}

void RegisterRowOrColumnType() {
    Orvana::TypeBuilder<RowOrColumn>("RowOrColumn")
        .Base<Orvana::Component>()
        .Field("Spacing", &RowOrColumn::Spacing)
        .Method("Arrange", &RowOrColumn::Arrange);
}

} // namespace Utils
