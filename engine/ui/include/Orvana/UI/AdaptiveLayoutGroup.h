#pragma once
// A layout group that puts its children in a row while its rectangle is wide and in a column
// while it is narrow (a portrait phone), so one authored screen serves every window shape.
#include "Orvana/UI/Layout.h"

namespace Orvana::UI {

class AdaptiveLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    // Width over height below which the children stack.
    float ColumnBelowAspect = 1;

    bool IsColumn() const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

void RegisterAdaptiveLayoutGroupType();

} // namespace Orvana::UI
