#include "Utils/PortraitStack.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>

namespace Utils {

namespace {

void Apply(Orvana::Transform& rect, Orvana::Vector2 anchorMin, Orvana::Vector2 anchorMax,
           Orvana::Vector2 pivot, Orvana::Vector2 position, Orvana::Vector2 size) {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

// The margins of a vertically stretched rect above and below it.
float TopInset(const Orvana::Vector2& position, const Orvana::Vector2& size, float pivotY) {
    return -size.y * (1 - pivotY) - position.y;
}
float BottomInset(const Orvana::Vector2& position, const Orvana::Vector2& size, float pivotY) {
    return -size.y * pivotY + position.y;
}

} // namespace

void PortraitStack::Awake() {
    if (!_side || !_main) return;
    auto capture = [](const Orvana::Transform& r) {
        return Placement{r.AnchorMin(), r.AnchorMax(), r.Pivot(), r.AnchoredPosition(), r.SizeDelta()};
    };
    _wideSide = capture(_side->GetTransform());
    _wideMain = capture(_main->GetTransform());
    _captured = true;
}

bool PortraitStack::Arrange() {
    if (!_captured) return false;
    const Orvana::Vector2 area = GetTransform().Size();
    const bool stacked = area.y > area.x;
    if (static_cast<int>(stacked) == _stacked) return stacked;
    _stacked = stacked;
    Orvana::Transform& side = _side->GetTransform();
    Orvana::Transform& main = _main->GetTransform();
    if (!stacked) {
        Apply(side, _wideSide.anchorMin, _wideSide.anchorMax, _wideSide.pivot, _wideSide.position,
              _wideSide.size);
        Apply(main, _wideMain.anchorMin, _wideMain.anchorMax, _wideMain.pivot, _wideMain.position,
              _wideMain.size);
        return false;
    }
    const float top = TopInset(_wideSide.position, _wideSide.size, _wideSide.pivot.y);
    const float bottom = BottomInset(_wideMain.position, _wideMain.size, _wideMain.pivot.y);
    // The share is of the whole height; the margins come off each part's own end.
    const float split = 1 - SideShare;
    const float sideTop = top, sideBottom = Gap / 2, mainTop = Gap / 2, mainBottom = bottom;
    Apply(side, {0, split}, {1, 1}, {0.5f, 0.5f}, {0, (sideBottom - sideTop) / 2},
          {-40, -(sideTop + sideBottom)});
    Apply(main, {0, 0}, {1, split}, {0.5f, 0.5f}, {0, (mainBottom - mainTop) / 2},
          {-40, -(mainTop + mainBottom)});
    return true;
}

void RegisterPortraitStackType() {
    Orvana::TypeBuilder<PortraitStack>("PortraitStack")
        .Base<Orvana::Component>()
        .Field("_side", &PortraitStack::_side)
        .Field("_main", &PortraitStack::_main)
        .Field("SideShare", &PortraitStack::SideShare)
        .Field("Gap", &PortraitStack::Gap);
}

} // namespace Utils
