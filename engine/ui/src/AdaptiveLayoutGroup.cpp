#include "Orvana/UI/AdaptiveLayoutGroup.h"

#include "Orvana/Core/Serialization.h"

namespace Orvana::UI {

bool AdaptiveLayoutGroup::IsColumn() const {
    Vector2 size = GetTransform().Size();
    return size.y > 0 && size.x / size.y < ColumnBelowAspect;
}

void AdaptiveLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, IsColumn());
}
void AdaptiveLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, IsColumn());
}
void AdaptiveLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, IsColumn());
}
void AdaptiveLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, IsColumn());
}

void RegisterAdaptiveLayoutGroupType() {
    TypeBuilder<AdaptiveLayoutGroup>("AdaptiveLayoutGroup")
        .Base<HorizontalOrVerticalLayoutGroup>()
        .Field("ColumnBelowAspect", &AdaptiveLayoutGroup::ColumnBelowAspect);
}

} // namespace Orvana::UI
