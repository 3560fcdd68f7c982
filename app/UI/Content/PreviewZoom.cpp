/*
 * Turns wheel and drag events into the scale and anchored position of one object. Wheel and pinch
 * both end in SetZoom, while a single dragging pointer pans. The map of pointer positions, filled
 * as drags begin and emptied as they end, decides between pinch and pan.
 */
#include "UI/Content/PreviewZoom.h"

#include <Orvana/Core/Serialization.h>
#include <Orvana/UI/Canvas.h>

#include <algorithm>
#include <cmath>

namespace Orvana::UI::Content {

SceneObject* PreviewZoom::Moved() const {
    return Target ? Target.Get() : GetSceneObject();
}

// At a scale factor of 2, a drag of (10, 20) on screen becomes (5, -10) on the canvas.
Vector2 PreviewZoom::ToCanvas(Vector2 screenDelta) const {
    float scale = 1;
    if (auto* canvas = GetSceneObject()->GetComponentInParent<Orvana::UI::Canvas>())
        scale = canvas->ScaleFactor();
    if (scale <= 0) scale = 1;
    // Screen y grows downwards, canvas y upwards.
    return {screenDelta.x / scale, -screenDelta.y / scale};
}

void PreviewZoom::ResetView() {
    _zoom = 1;
    // Forgetting the pointers keeps a drag still in progress from moving the reset picture by a
    // stale distance; OnDrag then records it afresh.
    _pointers.clear();
    SceneObject* moved = Moved();
    moved->GetTransform().SetLocalScale({1, 1, 1});
    moved->GetTransform().SetAnchoredPosition({0, 0});
}

void PreviewZoom::SetZoom(float zoom, Vector2 aboutScreen) {
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    SceneObject* moved = Moved();
    Transform& t = moved->GetTransform();
    // Keep the point under `aboutScreen` where it is: offsets from the picture's centre scale.
    Vector3 corners[4];
    // The corners are read before the scale changes, since the offset below needs the centre as it
    // is now.
    t.GetWorldCorners(corners);
    Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    float scale = 1;
    float screenH = static_cast<float>(Orvana::UI::Canvas::ScreenHeight());
    if (auto* canvas = GetSceneObject()->GetComponentInParent<Orvana::UI::Canvas>())
        scale = canvas->ScaleFactor();
    Vector2 about{aboutScreen.x / scale, (screenH - aboutScreen.y) / scale};
    // Taken from the clamped zoom, so at a limit k is 1 and nothing shifts. Going from zoom 1 to 2
    // about a point 100 units right of the centre gives k = 2 and moves the picture 100 left: the
    // point, now 200 from the centre, stays put.
    float k = zoom / _zoom;
    Vector2 offset = about - centre;
    Vector2 pos = t.AnchoredPosition();
    t.SetAnchoredPosition({pos.x - offset.x * (k - 1), pos.y - offset.y * (k - 1)});
    t.SetLocalScale({zoom, zoom, 1});
    _zoom = zoom;
    // Back at the smallest zoom the picture is centred again, whatever pan was left.
    if (_zoom <= MinZoom) t.SetAnchoredPosition({0, 0});
}

void PreviewZoom::OnScroll(Orvana::UI::PointerEventData& data) {
    if (data.ScrollDelta.y == 0) return;
    // The step is a power, so notches multiply: with 1.25, two notches up give 1.5625 times the
    // zoom and one notch down gives 0.8 times.
    SetZoom(_zoom * std::pow(WheelStep, data.ScrollDelta.y), data.Position);
}

void PreviewZoom::OnBeginDrag(Orvana::UI::PointerEventData& data) {
    _pointers[data.PointerId] = data.Position;
}

void PreviewZoom::OnDrag(Orvana::UI::PointerEventData& data) {
    auto it = _pointers.find(data.PointerId);
    // Without an earlier position there is no distance to move by, so this event only sets the
    // start.
    if (it == _pointers.end()) {
        _pointers[data.PointerId] = data.Position;
        return;
    }
    Vector2 before = it->second;
    if (_pointers.size() >= 2) {
        // Pinch: the distance between this finger and another sets the zoom.
        auto other = _pointers.begin();
        // The map is ordered by pointer id, so the partner is the lowest id other than this one.
        if (other->first == data.PointerId) ++other;
        Vector2 o = other->second;
        float d0 = std::hypot(before.x - o.x, before.y - o.y);
        float d1 = std::hypot(data.Position.x - o.x, data.Position.y - o.y);
        // Stored on each event, so every pinch step is measured from the last one: fingers going
        // from 100 to 150 apart at zoom 2 ask for zoom 3.
        it->second = data.Position;
        if (d0 > 1 && d1 > 1)
            SetZoom(_zoom * d1 / d0, {(data.Position.x + o.x) / 2, (data.Position.y + o.y) / 2});
        return;
    }
    // Stored even when no pan follows, so a later pan does not jump by the distance gathered
    // meanwhile.
    it->second = data.Position;
    if (_zoom <= MinZoom) return; // nothing to pan at the fitted size
    Transform& t = Moved()->GetTransform();
    Vector2 delta = ToCanvas(data.Position - before);
    t.SetAnchoredPosition(t.AnchoredPosition() + delta);
}

void PreviewZoom::OnEndDrag(Orvana::UI::PointerEventData& data) {
    _pointers.erase(data.PointerId);
}

void RegisterPreviewZoomType() {
    TypeBuilder<PreviewZoom>("PreviewZoom")
        .Base<Component>()
        .Field("Target", &PreviewZoom::Target)
        .Field("MinZoom", &PreviewZoom::MinZoom)
        .Field("MaxZoom", &PreviewZoom::MaxZoom)
        .Field("WheelStep", &PreviewZoom::WheelStep);
}

} // namespace Orvana::UI::Content
