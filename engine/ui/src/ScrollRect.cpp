/*
 * Scrolls Content inside a view by moving its anchored position. Drags, the wheel, keys and
 * normalized setters all end in SetContentAnchoredPosition, which refreshes the bounds and raises
 * OnValueChanged. UpdateBounds measures view and content in the view's local space, and
 * CalculateOffset uses those cached bounds to tell how far a position breaks the limits, so the
 * bounds must be fresh before it is called. LateUpdate supplies the motion between inputs: spring
 * back, inertia and the velocity measured during a drag.
 */
#include "Orvana/UI/ScrollRect.h"

#include "Orvana/Core/Runtime.h"
#include "Orvana/UI/Layout.h"
#include "Orvana/UI/Scrollbar.h"
#include "UIInternal.h"

#include <algorithm>
#include <cmath>

namespace Orvana::UI {

namespace {
// Softens an overshoot so that it approaches viewSize but does not reach it, keeping its sign. An
// overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}
// Moves current towards target like a critically damped spring, with e approximating exp(-x). The
// caller keeps velocity between frames, and dt must be above zero because the overshoot branch
// divides by it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has reached or passed the target from either side; it then stops exactly
    // there with zero velocity.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
} // namespace

SceneObject* ScrollRect::ViewObject() const {
    return Viewport ? Viewport.Get() : GetSceneObject();
}

void ScrollRect::UpdateBounds() {
    SceneObject* view = ViewObject();
    _viewBounds = view->GetTransform().GetRect();
    if (!Content) {
        _contentBounds = _viewBounds;
        return;
    }
    Rect cw = Content->GetTransform().WorldRect();
    Transform& vt = view->GetTransform();
    // Going through world space lets the content be compared with the view whatever transforms lie
    // between them.
    Vector2 mn = vt.WorldToLocal(cw.min()), mx = vt.WorldToLocal(cw.max());
    _contentBounds = {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    // Content smaller than the view sits at its pivot's side of it.
    Vector2 pivot = Content->GetTransform().Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Pads the bounds so they are at least as large as the view. With a view 100 high, content
        // 60 high and a pivot y of 1, the excess of 40 is added below, so the content rests
        // against the top edge.
        float excess = At(_viewBounds.size(), axis) - At(_contentBounds.size(), axis);
        if (excess <= 0) continue;
        float p = At(pivot, axis);
        if (axis == 0) {
            _contentBounds.x -= excess * p;
            _contentBounds.width += excess;
        } else {
            _contentBounds.y -= excess * p;
            _contentBounds.height += excess;
        }
    }
}

// Returns the correction that, after moving by delta, closes the gap between a content edge and
// the view edge. If the view spans 0 to 100 and the moved content 10 to 210, the x offset is -10.
// Locked axes and unrestricted movement give zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (MovementType == EMovementType::Unrestricted) return offset;
    Vector2 mn = _contentBounds.min() + delta, mx = _contentBounds.max() + delta;
    if (Horizontal) {
        if (mn.x > _viewBounds.x)
            offset.x = _viewBounds.x - mn.x;
        else if (mx.x < _viewBounds.xMax())
            offset.x = _viewBounds.xMax() - mx.x;
    }
    if (Vertical) {
        if (mx.y < _viewBounds.yMax())
            offset.y = _viewBounds.yMax() - mx.y;
        else if (mn.y > _viewBounds.y)
            offset.y = _viewBounds.y - mn.y;
    }
    return offset;
}

// The content's position as the view shows it: a mirrored rect moves left as its anchored x grows,
// so x is turned round there and drags, the wheel and keys keep the screen's way.
Vector2 ScrollRect::ContentPosition() const {
    const Transform& t = Content->GetTransform();
    Vector2 p = t.AnchoredPosition();
    if (t.IsMirrored()) p.x = -p.x;
    return p;
}

// Takes p in the convention of ContentPosition, with x already turned round for mirrored content.
// Axes that are switched off keep their position unless eitherAxis is set, as
// SetNormalizedPosition does.
void ScrollRect::SetContentAnchoredPosition(Vector2 p, bool eitherAxis) {
    if (!Content) return;
    Transform& t = Content->GetTransform();
    Vector2 cur = ContentPosition();
    if (!Horizontal && !eitherAxis) p.x = cur.x;
    if (!Vertical && !eitherAxis) p.y = cur.y;
    // An unchanged position raises no event, so LateUpdate can call this repeatedly without waking
    // listeners.
    if (p == cur) return;
    t.SetAnchoredPosition(t.IsMirrored() ? Vector2{-p.x, p.y} : p);
    UpdateBounds();
    OnValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

// Gives 0 at the bottom and 1 at the top. With the view at y 0 and 100 high, and content at y -150
// and 300 high, the result is 150 / 200 = 0.75. It is not clamped, so an elastic overshoot goes
// outside 0 to 1.
float ScrollRect::VerticalNormalizedPosition() {
    UpdateBounds();
    if (_contentBounds.height <= _viewBounds.height ||
        Mathf::Approximately(_contentBounds.height, _viewBounds.height))
        return _viewBounds.y > _contentBounds.y ? 1.f : 0.f;
    return (_viewBounds.y - _contentBounds.y) / (_contentBounds.height - _viewBounds.height);
}
float ScrollRect::HorizontalNormalizedPosition() {
    UpdateBounds();
    // Nothing is hidden here, so the division below would be by zero or by a meaningless negative
    // size.
    if (_contentBounds.width <= _viewBounds.width ||
        Mathf::Approximately(_contentBounds.width, _viewBounds.width))
        return _viewBounds.x > _contentBounds.x ? 1.f : 0.f;
    return (_viewBounds.x - _contentBounds.x) / (_contentBounds.width - _viewBounds.width);
}

// The inverse of the two getters: finds where the content's lower edge must lie for value and
// shifts the position by the difference. With 200 units hidden and the view starting at 0, a value
// of 0.75 puts that edge at -150.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!Content) return;
    UpdateBounds();
    float hidden = At(_contentBounds.size(), axis) - At(_viewBounds.size(), axis);
    float contentMin = At(_contentBounds.min(), axis);
    float target = At(_viewBounds.min(), axis) - value * hidden;
    Vector2 p = ContentPosition();
    float local = At(p, axis) + target - contentMin;
    // Differences of up to 0.01 are ignored, so writing back a value just read neither stops
    // inertia nor raises an event.
    if (std::fabs(At(p, axis) - local) > 0.01f) {
        At(p, axis) = local;
        At(_velocity, axis) = 0;
        SetContentAnchoredPosition(p, true);
    }
}

bool ScrollRect::ScreenToViewLocal(Vector2 screen, Vector2& local) const {
    return detail::ScreenToLocal(*ViewObject(), screen, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& d) {
    if (!IsActiveAndEnabled() || !Content) return;
    UpdateBounds();
    // From where the press began, so the content does not lag by the drag threshold.
    ScreenToViewLocal(d.PressPosition, _pointerStart);
    // The pointer and content starts are stored together; OnDrag works from this pair, so rounding
    // and limits do not add up over a long drag.
    _contentStart = ContentPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& d) {
    if (!_dragging || !Content) return;
    Vector2 local;
    if (!ScreenToViewLocal(d.Position, local)) return;
    UpdateBounds();
    Vector2 position = _contentStart + (local - _pointerStart);
    Vector2 offset = CalculateOffset(position - ContentPosition());
    // This puts the position at the nearest limit. Elastic movement then gives part of the
    // overshoot back: an offset of -100 in a view 200 wide leaves the content about 43 past the
    // limit.
    position += offset;
    if (MovementType == EMovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, so LateUpdate can carry the content on after release.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& d) {
    if (!IsActiveAndEnabled() || !Content) return;
    UpdateBounds();
    Vector2 delta = d.ScrollDelta;
    // The wheel moves the view along its one scrolling axis.
    if (Vertical && !Horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    // A vertical wheel on a row moves on through it in reading order (leftwards when mirrored).
    if (Horizontal && !Vertical && std::fabs(delta.y) > std::fabs(delta.x))
        delta.x = Content->GetTransform().IsMirrored() ? delta.y : -delta.y;
    Vector2 position = ContentPosition();
    position.x -= delta.x * ScrollSensitivity;
    position.y -= delta.y * ScrollSensitivity;
    // Elastic content also stops dead at its limits here, so the wheel does not stretch it as a
    // drag does.
    if (MovementType == EMovementType::Clamped || MovementType == EMovementType::Elastic)
        position += CalculateOffset(position - ContentPosition());
    SetContentAnchoredPosition(position);
    // Drops what is left of an earlier fling, which would otherwise keep moving the content after
    // the wheel step.
    _velocity = {};
}

float ScrollRect::ViewHeight() {
    UpdateBounds();
    return _viewBounds.height;
}

// This is the padded height, so short content reports the view's height rather than its own.
float ScrollRect::ContentHeight() {
    UpdateBounds();
    return _contentBounds.height;
}

// Positive units move the content up and so reveal what lies further down; the correction stops
// the move at the limits.
void ScrollRect::ScrollBy(float units) {
    if (!Content || !Vertical) return;
    UpdateBounds();
    Vector2 position = ContentPosition();
    position.y += units;
    if (MovementType != EMovementType::Unrestricted)
        position += CalculateOffset(position - ContentPosition());
    _velocity = {};
    SetContentAnchoredPosition(position);
}

// Returns whether the key was used, which stays true when the content is already at its limit and
// does not move.
bool ScrollRect::ScrollByKey(Platform::EKey key) {
    using Platform::EKey;
    if (!Content) return false;
    if (!Vertical) {
        if (!Horizontal) return false;
        // A row: arrows move the way they point on screen, Home/End go to the line's start/end.
        bool mirrored = Content->GetTransform().IsMirrored();
        float by = key == EKey::Right ? -ScrollSensitivity : key == EKey::Left ? ScrollSensitivity : 0;
        if (by != 0) {
            UpdateBounds();
            Vector2 position = ContentPosition();
            position.x += by;
            if (MovementType != EMovementType::Unrestricted)
                position += CalculateOffset(position - ContentPosition());
            _velocity = {};
            SetContentAnchoredPosition(position);
            return true;
        }
        if (key != EKey::Home && key != EKey::End) return false;
        // Position 0 is the left edge. Home gives 0 in a normal row and 1 in a mirrored one, and
        // End gives the opposite.
        SetHorizontalNormalizedPosition((key == EKey::Home) == mirrored ? 1.f : 0.f);
        return true;
    }
    // A page leaves one step of the old view visible: 300 high with a sensitivity of 30 moves 270.
    // In a very low view it is still at least one step.
    float page = std::max(ScrollSensitivity, ViewHeight() - ScrollSensitivity);
    switch (key) {
    case EKey::Down:
        ScrollBy(ScrollSensitivity);
        return true;
    case EKey::Up:
        ScrollBy(-ScrollSensitivity);
        return true;
    case EKey::PageDown:
        ScrollBy(page);
        return true;
    case EKey::PageUp:
        ScrollBy(-page);
        return true;
    case EKey::Home:
        SetVerticalNormalizedPosition(1);
        return true;
    case EKey::End:
        SetVerticalNormalizedPosition(0);
        return true;
    default:
        return false;
    }
}

void ScrollRect::ScrollIntoView(SceneObject* object) {
    if (!Content || !object || !Vertical) return;
    UpdateBounds();
    Transform& vt = ViewObject()->GetTransform();
    Rect w = object->GetTransform().WorldRect();
    float bottom = vt.WorldToLocal(w.min()).y, top = vt.WorldToLocal(w.max()).y;
    // If the object's top is at 130 and the view's at 100, the content moves down by 30. An object
    // sticking out at both ends is aligned by its top, since that test comes first.
    if (top > _viewBounds.yMax())
        ScrollBy(-(top - _viewBounds.yMax()));
    else if (bottom < _viewBounds.y)
        ScrollBy(_viewBounds.y - bottom);
}

Scrollbar* ScrollRect::VerticalScrollbar() const {
    return dynamic_cast<Scrollbar*>(_scrollbar.Get());
}

void ScrollRect::EnsureScrollbar() {
    // Runs every frame from LateUpdate; the stored reference keeps it from making a second bar
    // while the first exists.
    if (!ShowScrollbar || _scrollbar || !Content) return;
    SceneObject* o = SceneObject::Create("Scrollbar", GetSceneObject());
    o->AddComponent<LayoutElement>()->IgnoreLayoutFlag = true;
    auto* bar = o->AddComponent<Scrollbar>();
    bar->Target = this;
    bar->Place();
    _scrollbar = bar;
}

void ScrollRect::LateUpdate() {
    if (!Content) return;
    EnsureScrollbar();
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    // The spring and the velocity estimate below both divide by dt.
    if (dt <= 0) return;
    Vector2 offset = CalculateOffset({});
    Vector2 position = ContentPosition();
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis is handled alone: out of bounds it springs to the limit, otherwise it
            // coasts or stops. One axis can spring back while the other still glides.
            if (MovementType == EMovementType::Elastic && At(offset, axis) != 0) {
                float v = At(_velocity, axis);
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), v, Elasticity, dt);
                // Below one unit per second the motion counts as finished, so it does not creep on
                // with tiny steps.
                if (std::fabs(v) < 1) v = 0;
                At(_velocity, axis) = v;
            } else if (Inertia) {
                // DecelerationRate is the share of velocity left after one second. A rate of 0.25
                // over half a second leaves 0.5, however many frames that time is split into.
                At(_velocity, axis) *= std::pow(DecelerationRate, dt);
                if (std::fabs(At(_velocity, axis)) < 1) At(_velocity, axis) = 0;
                At(position, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0;
            }
        }
        if (MovementType == EMovementType::Clamped) {
            // Inertia may have carried the content past an edge in this step, so clamped movement
            // corrects it before it is applied.
            offset = CalculateOffset(position - ContentPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && Inertia && _hasPrev) {
        Vector2 v = (ContentPosition() - _prevPosition) / dt;
        // Blends in the newest speed to even out jerky input: a frame of 0.02 seconds counts for
        // 20 percent, and the cap keeps long frames from overshooting the blend.
        _velocity = Vector2::Lerp(_velocity, v, std::min(1.f, dt * 10));
    }
    // Stored after this frame's moves, so the next difference covers only later movement. _hasPrev
    // blocks an estimate before there is a first sample.
    _prevPosition = ContentPosition();
    _hasPrev = true;
}

} // namespace Orvana::UI
