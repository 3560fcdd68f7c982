/*
 * Shows and controls the vertical position of a ScrollRect. The thumb is worked out from the
 * target's sizes and normalized position whenever it is needed, so drawing and pointer handling
 * share the same geometry. Pointer input goes back through ScrollBy or
 * SetVerticalNormalizedPosition, and LateUpdate keeps the bar in place and asks for a redraw when
 * the thumb has changed.
 */
#include "Orvana/UI/Scrollbar.h"

#include "Orvana/Core/Serialization.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "Orvana/UI/ScrollRect.h"
#include "Orvana/UI/UIPalette.h"
#include "UIInternal.h"

#include <algorithm>

namespace Orvana::UI {

// The visible share of the content: a view of 200 over content of 800 gives 0.25. With no target,
// no content or no height it is 1, a thumb that fills the track.
float Scrollbar::ThumbSize() const {
    ScrollRect* s = Target.Get();
    if (!s || !s->Content) return 1;
    float content = s->ContentHeight();
    return content > 0 ? std::clamp(s->ViewHeight() / content, 0.f, 1.f) : 1.f;
}

Rect Scrollbar::ThumbRect() const {
    Rect track = GetTransform().WorldRect();
    ScrollRect* s = Target.Get();
    if (!s) return track;
    // MinThumb is scaled because the track is measured in world units; the outer min keeps the
    // thumb within a very short track.
    float h = std::min(track.height,
                       std::max(MinThumb * GetTransform().WorldScale().y, track.height * ThumbSize()));
    // Clamped because an elastic overshoot would push the thumb off the track.
    float v = Mathf::Clamp01(s->VerticalNormalizedPosition());
    // With a track of 200, a thumb of 50 and v at 0.5, the thumb starts 75 above the track's
    // bottom.
    return {track.x, track.y + (track.height - h) * v, track.width, h};
}

void Scrollbar::Draw(DrawContext& ctx) {
    if (!Needed()) return;
    const UIPalette& p = UIPalette::Current();
    Render::Rect track = ctx.ToPixels(GetTransform().WorldRect());
    Render::Rect thumb = ctx.ToPixels(ThumbRect());
    Color tint = DrawColor();
    detail::FillRoundedRect(ctx.renderer, track, track.Width / 2, nullptr, 0,
                            DrawContext::ToRender(p.ScrollbarTrack * tint));
    detail::FillRoundedRect(ctx.renderer, thumb, thumb.Width / 2, nullptr, 0,
                            DrawContext::ToRender(p.ScrollbarThumb * tint));
}

bool Scrollbar::Raycast(Vector2 screenPoint) const {
    return Needed() && Graphic::Raycast(screenPoint);
}

namespace {
bool WorldPoint(const SceneObject& o, Vector2 screen, Vector2& world) {
    auto* canvas = o.GetComponentInParent<Canvas>();
    if (!canvas) return false;
    world = canvas->RootCanvas()->ScreenToWorld(screen);
    return true;
}
} // namespace

void Scrollbar::OnPointerDown(PointerEventData& d) {
    ScrollRect* s = Target.Get();
    Vector2 w;
    if (!s || !WorldPoint(*GetSceneObject(), d.Position, w)) return;
    Rect thumb = ThumbRect();
    // A press on the thumb itself must not page; it may be the start of a drag.
    if (w.y >= thumb.y && w.y <= thumb.yMax()) return;
    // A page towards the press.
    float page = std::max(s->ScrollSensitivity, s->ViewHeight() - s->ScrollSensitivity);
    // World y grows upwards, so a press above the thumb scrolls by a negative page, towards the
    // top.
    s->ScrollBy(w.y > thumb.yMax() ? -page : page);
}

void Scrollbar::OnBeginDrag(PointerEventData& d) {
    Vector2 w;
    if (!WorldPoint(*GetSceneObject(), d.PressPosition, w)) return;
    Rect thumb = ThumbRect();
    // Remembers where the thumb was gripped as a share of its height, so the grip still fits if
    // the thumb changes size during the drag.
    _grab = thumb.height > 0 ? std::clamp((w.y - thumb.y) / thumb.height, 0.f, 1.f) : 0.5f;
}

void Scrollbar::OnDrag(PointerEventData& d) {
    ScrollRect* s = Target.Get();
    Vector2 w;
    if (!s || _grab < 0 || !WorldPoint(*GetSceneObject(), d.Position, w)) return;
    Rect track = GetTransform().WorldRect();
    Rect thumb = ThumbRect();
    float room = track.height - thumb.height;
    if (room <= 0) return;
    float bottom = w.y - _grab * thumb.height;
    // Reverses ThumbRect: with 150 units of room and the thumb's bottom 75 above the track's, the
    // position becomes 0.5.
    s->SetVerticalNormalizedPosition(Mathf::Clamp01((bottom - track.y) / room));
}

void Scrollbar::Place() {
    ScrollRect* s = Target.Get();
    if (!s) return;
    // Along the end edge of the view (mirrored rects put it on the left in a right-to-left language).
    Transform& t = GetTransform();
    float side = 1;
    Vector2 anchor{side, 0}, anchorTop{side, 1};
    // Place runs every frame, so each property is compared first and written only when it differs.
    if (t.AnchorMin() != anchor || t.AnchorMax() != anchorTop) t.SetAnchors(anchor, anchorTop);
    if (t.Pivot() != Vector2{side, 0.5f}) t.SetPivot({side, 0.5f});
    Vector2 size{s->ScrollbarWidth, -4};
    if (t.SizeDelta() != size) t.SetSizeDelta(size);
    Vector2 pos{side == 1 ? -2.f : 2.f, 0};
    if (t.AnchoredPosition() != pos) t.SetAnchoredPosition(pos);
    // Siblings added later would come after the bar, so it is moved back to the end whenever that
    // happens.
    if (GetSceneObject()->SiblingIndex() != GetSceneObject()->Parent()->ChildCount() - 1)
        GetSceneObject()->SetAsLastSibling();
}

void Scrollbar::LateUpdate() {
    ScrollRect* s = Target.Get();
    if (!s) return;
    Place();
    float position = s->VerticalNormalizedPosition(), thumb = ThumbSize();
    // Compares with the last values seen, so an idle bar does not request a redraw each frame.
    if (position != _lastPosition || thumb != _lastSize) {
        _lastPosition = position;
        _lastSize = thumb;
        SetVerticesDirty();
    }
}

void RegisterScrollbarType() {
    TypeBuilder<Scrollbar>("Scrollbar")
        .Base<Graphic>()
        .Field("Target", &Scrollbar::Target)
        .Field("MinThumb", &Scrollbar::MinThumb);
}

} // namespace Orvana::UI
