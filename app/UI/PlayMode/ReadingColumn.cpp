#include "UI/PlayMode/ReadingColumn.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>

#include <algorithm>
#include <cmath>

namespace Orvana::UI::PlayMode {

void ReadingColumn::Apply() {
    SceneObject* self = GetSceneObject();
    SceneObject* parent = self->Parent();
    if (!parent) return;
    float available = parent->GetTransform().GetRect().width;
    float width = std::max(0.0f, std::min(MaxWidth, available - 2 * Margin));
    Transform& t = self->GetTransform();
    Vector2 size = t.SizeDelta();
    // The column is anchored at a point, so its size delta is its width.
    if (std::fabs(size.x - width) > 0.5f) t.SetSizeDelta({width, size.y});
}

void RegisterReadingColumnType() {
    TypeBuilder<ReadingColumn>("ReadingColumn")
        .Base<Component>()
        .Field("MaxWidth", &ReadingColumn::MaxWidth)
        .Field("Margin", &ReadingColumn::Margin);
}

} // namespace Orvana::UI::PlayMode
