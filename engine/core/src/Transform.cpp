/*
 * Computes where rectangles lie from anchors, pivot, size delta and scale, relative to a parent
 * rectangle. Setters store the inputs and raise a global version; getters call Refresh, which
 * recomputes a transform and its ancestors when their stamp is behind that version. One change
 * anywhere therefore outdates every cached placement, but the work is done only for transforms
 * that are read. Right-to-left layout is a global switch that mirrors x positions within the
 * parent, except in subtrees marked to keep their direction.
 */
#include "Orvana/Core/Transform.h"

#include "Orvana/Core/SceneObject.h"

namespace Orvana {

namespace {
unsigned g_globalVersion = 1;
unsigned g_hierarchyVersion = 1;
} // namespace

unsigned Transform::HierarchyVersion() {
    return g_hierarchyVersion;
}
// A new parent changes placements too, so both counters move. InvalidateAll leaves the hierarchy
// counter alone.
void Transform::HierarchyChanged() {
    ++g_hierarchyVersion;
    ++g_globalVersion;
}

unsigned Transform::GlobalVersion() {
    return g_globalVersion;
}
void Transform::InvalidateAll() {
    ++g_globalVersion;
}

Transform* Transform::Parent() const {
    SceneObject* p = _owner ? _owner->Parent() : nullptr;
    return p ? &p->GetTransform() : nullptr;
}

// A transform without a parent sees a zero size, so its anchors add nothing to its own size.
Vector2 Transform::ParentSize() const {
    Transform* p = Parent();
    return p ? p->Size() : Vector2{0, 0};
}

// Pass true when the rectangle's size or its offset from the pivot may change; the owner is then
// notified. Moves and scaling pass false.
void Transform::Changed(bool dimensions) {
    ++_version;
    ++g_globalVersion;
    if (dimensions && _owner) _owner->NotifyDimensionsChanged();
}

void Transform::SetAnchorMin(Vector2 v) {
    if (v == _anchorMin) return;
    _anchorMin = v;
    Changed(true);
}
void Transform::SetAnchorMax(Vector2 v) {
    if (v == _anchorMax) return;
    _anchorMax = v;
    Changed(true);
}
// Sets both anchors with a single notification, where two separate setters could send two.
void Transform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    Changed(true);
}
void Transform::SetPivot(Vector2 v) {
    if (v == _pivot) return;
    _pivot = v;
    Changed(true);
}
void Transform::SetAnchoredPosition(Vector2 v) {
    if (v == _anchoredPosition) return;
    _anchoredPosition = v;
    Changed(false);
}
void Transform::SetSizeDelta(Vector2 v) {
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    Changed(true);
}
void Transform::SetLocalScale(Vector3 v) {
    if (v == _localScale) return;
    _localScale = v;
    Changed(false);
}
void Transform::StretchToParent() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

// Parents are refreshed first because size, position and scale all build on their cached values.
void Transform::Refresh() const {
    if (_cacheStamp == g_globalVersion) return;
    Transform* p = Parent();
    Vector2 ps{0, 0};
    if (p) {
        p->Refresh();
        ps = p->_cachedRect.size();
    }
    // Size is the anchors' share of the parent plus the size delta: parent width 200, anchors 0.25
    // to 0.75 and delta 10 give 110.
    Vector2 size{ps.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                 ps.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    // The rectangle is relative to the pivot: width 100 with pivot 0.25 starts at x = -25.
    _cachedRect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    Vector2 scale{_localScale.x, _localScale.y};
    if (p) {
        const Rect& pr = p->_cachedRect;
        // The pivot picks the reference point between the anchors: for 0 to 1 with pivot 0.5, the
        // parent's middle.
        Vector2 anchorRef{Mathf::LerpUnclamped(_anchorMin.x, _anchorMax.x, _pivot.x),
                          Mathf::LerpUnclamped(_anchorMin.y, _anchorMax.y, _pivot.y)};
        _cachedLocalPosition =
            Vector2{pr.x + pr.width * anchorRef.x, pr.y + pr.height * anchorRef.y} + _anchoredPosition;
        // Example: the parent spans -50 to 50 and a child 20 wide with pivot 0 sits at -40,
        // covering -40 to -20. The result is 0 + 40 - 20 = 20, so it covers 20 to 40, the mirror
        // image.
        if (IsMirrored()) {
            // The rect's left edge goes where its right edge would be, seen from the parent's other side.
            _cachedLocalPosition.x =
                pr.x + pr.xMax() - _cachedLocalPosition.x + (2 * _pivot.x - 1) * _cachedRect.width;
        }
        // The parent's scale stretches the offset; the transform's own scale does not affect its
        // own position.
        _cachedWorldPosition =
            Vector2::Scale(_cachedLocalPosition, p->_cachedWorldScale) + p->_cachedWorldPosition;
        _cachedWorldScale = Vector2::Scale(scale, p->_cachedWorldScale);
    } else {
        _cachedLocalPosition = _anchoredPosition;
        _cachedWorldPosition = _anchoredPosition;
        _cachedWorldScale = scale;
    }
    _cacheStamp = g_globalVersion;
}

Rect Transform::GetRect() const {
    Refresh();
    return _cachedRect;
}

namespace {
bool g_rightToLeft = false;
unsigned g_directionVersion = 0;
} // namespace

void Transform::SetRightToLeft(bool on) {
    if (on == g_rightToLeft) return;
    g_rightToLeft = on;
    ++g_directionVersion;
    ++g_globalVersion; // every cached placement may mirror now
}
bool Transform::RightToLeft() {
    return g_rightToLeft;
}
unsigned Transform::DirectionVersion() {
    return g_directionVersion;
}

// Counts as a change of dimensions although the size stays the same, so the owner is notified.
void Transform::SetKeepLeftToRight(bool keep) {
    if (keep == _keepLtr) return;
    _keepLtr = keep;
    Changed(true);
}

// A single mark on the transform or any ancestor keeps it unmirrored.
bool Transform::IsMirrored() const {
    if (!g_rightToLeft) return false;
    for (const Transform* t = this; t; t = t->Parent())
        if (t->_keepLtr) return false;
    return true;
}

Vector2 Transform::LocalPosition() const {
    Refresh();
    return _cachedLocalPosition;
}

// Moves by difference: anchors, pivot and size stay as they are.
void Transform::SetLocalPosition(Vector2 p) {
    Vector2 delta = p - LocalPosition();
    if (IsMirrored()) delta.x = -delta.x;
    SetAnchoredPosition(_anchoredPosition + delta);
}

Vector2 Transform::WorldScale() const {
    Refresh();
    return _cachedWorldScale;
}

Vector2 Transform::WorldPosition() const {
    Refresh();
    return _cachedWorldPosition;
}

// Corners run from minimum x and y through maximum y, then maximum x, and back down. A negative
// scale swaps the sides, which WorldRect evens out with min and fabs.
void Transform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = GetRect();
    Vector2 s = WorldScale();
    Vector2 o = WorldPosition();
    Vector2 mn = o + Vector2::Scale(r.min(), s);
    Vector2 mx = o + Vector2::Scale(r.max(), s);
    corners[0] = {mn.x, mn.y, 0};
    corners[1] = {mn.x, mx.y, 0};
    corners[2] = {mx.x, mx.y, 0};
    corners[3] = {mx.x, mn.y, 0};
}

Rect Transform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::fabs(c[2].x - c[0].x),
            std::fabs(c[2].y - c[0].y)};
}

Vector2 Transform::WorldToLocal(Vector2 world) const {
    Vector2 s = WorldScale();
    Vector2 o = WorldPosition();
    // A zero scale has no inverse, so it divides by 1 instead.
    return {(world.x - o.x) / (s.x == 0 ? 1 : s.x), (world.y - o.y) / (s.y == 0 ? 1 : s.y)};
}

void Transform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 ps = ParentSize();
    float parent = i == 0 ? ps.x : ps.y;
    float span = i == 0 ? (_anchorMax.x - _anchorMin.x) : (_anchorMax.y - _anchorMin.y);
    Vector2 sd = _sizeDelta;
    (i == 0 ? sd.x : sd.y) = size - parent * span;
    SetSizeDelta(sd);
}

// Pins both anchors of one axis to the chosen edge; the other axis keeps its values.
void Transform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool far = edge == Edge::Right || edge == Edge::Top;
    float a = far ? 1.f : 0.f;
    Vector2 mn = _anchorMin, mx = _anchorMax, sd = _sizeDelta, ap = _anchoredPosition;
    if (horizontal) {
        mn.x = mx.x = a;
        sd.x = size;
        // The pivot is placed so the near side lands at the inset. Right edge, inset 10, size 40,
        // pivot 0.5: -10 - 20 = -30, and the right side ends at -10.
        ap.x = far ? -inset - size * (1 - _pivot.x) : inset + size * _pivot.x;
    } else {
        mn.y = mx.y = a;
        sd.y = size;
        ap.y = far ? -inset - size * (1 - _pivot.y) : inset + size * _pivot.y;
    }
    SetAnchors(mn, mx);
    SetSizeDelta(sd);
    SetAnchoredPosition(ap);
}

} // namespace Orvana
