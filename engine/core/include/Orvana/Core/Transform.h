#pragma once
// The placement of a scene object: a rectangle positioned by anchors in its parent's rectangle.
// Every scene object has one. Units are canvas units, y up.
//
// size          = parentSize * (anchorMax - anchorMin) + sizeDelta
// localPosition = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//                 (the pivot's position, relative to the parent's pivot)
// While right to left is on (a right-to-left language), every rect is placed mirrored in its
// parent: its left and right edges swap sides, so anchored panels, layout rows and slider fills
// read from the right. A rect marked KeepLeftToRight (and everything inside it) is not mirrored.
#include "Orvana/Core/Math.h"

namespace Orvana {

class SceneObject;

class Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    explicit Transform(SceneObject* owner) : _owner(owner) {}

    SceneObject* GetSceneObject() const { return _owner; }
    Transform* Parent() const;

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector3 LocalScale() const { return _localScale; }
    float LocalZ() const { return _localZ; }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetLocalScale(Vector3 v);
    void SetLocalZ(float z) { _localZ = z; }
    // Stretches to fill the parent (anchors 0..1, no offsets).
    void StretchToParent();

    // Local rectangle, relative to this object's pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().size(); }
    // Position of the pivot in the parent's space.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 p); // moves anchoredPosition so the pivot lands at p

    // Composite scale and position of this rect's pivot in world (root canvas) space.
    Vector2 WorldScale() const;
    Vector2 WorldPosition() const;
    // Bottom-left, top-left, top-right, bottom-right, as the UI kit's callers expect.
    void GetWorldCorners(Vector3 corners[4]) const;
    Rect WorldRect() const;
    Vector2 WorldToLocal(Vector2 world) const; // into the rect's local space (pivot at 0,0)

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Bumped on every change that can move or resize this rect.
    unsigned Version() const { return _version; }
    // Bumped on every change to any rect or to the hierarchy's shape: rectangles cached against
    // it (here and in the UI kit) are current while it stands still.
    static unsigned GlobalVersion();
    static void InvalidateAll();
    // Bumped when objects are attached, detached or reordered (draw order changes).
    static unsigned HierarchyVersion();
    static void HierarchyChanged();

    static void SetRightToLeft(bool on);
    static bool RightToLeft();
    // Bumped whenever right to left is switched; cached placements depend on it too.
    static unsigned DirectionVersion();
    void SetKeepLeftToRight(bool keep);
    bool KeepsLeftToRight() const { return _keepLtr; }
    // Whether this rect is placed mirrored now.
    bool IsMirrored() const;

private:
    Vector2 ParentSize() const;
    void Changed(bool dimensions);
    // Computes the local rect and the world position and scale once per GlobalVersion.
    void Refresh() const;

    SceneObject* _owner;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    Vector3 _localScale{1, 1, 1};
    float _localZ = 0;
    unsigned _version = 0;
    bool _keepLtr = false;
    mutable unsigned _cacheStamp = 0;
    mutable Rect _cachedRect;
    mutable Vector2 _cachedLocalPosition, _cachedWorldPosition, _cachedWorldScale;
};

} // namespace Orvana
