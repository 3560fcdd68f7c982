#pragma once
// Automatic layout. Elements state their minimum, preferred and flexible sizes; controllers
// (layout groups, fitters) set rectangles from them. A rebuild runs the horizontal pass, then the
// vertical one (heights of wrapped text depend on widths), and only for roots marked since the
// last layout phase.
#include "Orvana/Core/Component.h"
#include "Orvana/Core/Reflected.h"

#include <vector>

namespace Orvana::UI {

// The Start and End columns follow a label's paragraph direction (the right edge for Arabic or
// Hebrew at Start); where there is no paragraph (layout groups) they are left and right.
enum class ETextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
    UpperStart,
    MiddleStart,
    LowerStart,
    UpperEnd,
    MiddleEnd,
    LowerEnd,
};
// Column (0 left or start, 1 centre, 2 right or end) and row (0 upper, 1 middle, 2 lower).
constexpr int AnchorColumn(ETextAnchor a) {
    int i = static_cast<int>(a);
    return i < 9 ? i % 3 : i < 12 ? 0 : 2;
}
constexpr int AnchorRow(ETextAnchor a) {
    int i = static_cast<int>(a);
    return i < 9 ? i / 3 : (i - 9) % 3;
}
constexpr bool AnchorFollowsDirection(ETextAnchor a) {
    return static_cast<int>(a) >= 9;
}

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // Negative: no opinion.
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // The element with the highest priority on an object decides.
    virtual int LayoutPriority() const { return 1; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// Controls its children's rectangles.
class ILayoutGroup : public ILayoutController {};
// Controls its own rectangle.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

namespace LayoutUtility {
float GetMinSize(const SceneObject& object, int axis);
float GetPreferredSize(const SceneObject& object, int axis);
float GetFlexibleSize(const SceneObject& object, int axis);
} // namespace LayoutUtility

class LayoutRebuilder {
public:
    // Marks the layout root above this object (the topmost ancestor run of layout groups).
    static void MarkLayoutForRebuild(SceneObject* object);
    static void ForceRebuildLayoutImmediate(SceneObject* root);
    // Rebuilds what was marked; the layout phase calls it.
    static void RebuildPending();
    static bool IsRebuilding();
    static int PendingCount();
    static long RebuildCount(); // roots rebuilt since start, for measurements
};

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayoutFlag = false;
    float MinWidthValue = -1, MinHeightValue = -1;
    float PreferredWidthValue = -1, PreferredHeightValue = -1;
    float FlexibleWidthValue = -1, FlexibleHeightValue = -1;
    int Priority = 1;

    float MinWidth() const override { return MinWidthValue; }
    float PreferredWidth() const override { return PreferredWidthValue; }
    float FlexibleWidth() const override { return FlexibleWidthValue; }
    float MinHeight() const override { return MinHeightValue; }
    float PreferredHeight() const override { return PreferredHeightValue; }
    float FlexibleHeight() const override { return FlexibleHeightValue; }
    int LayoutPriority() const override { return Priority; }
    bool IgnoreLayout() const override { return IgnoreLayoutFlag; }

    void SetPreferredHeight(float v) {
        PreferredHeightValue = v;
        SetDirty();
    }
    void SetPreferredWidth(float v) {
        PreferredWidthValue = v;
        SetDirty();
    }
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

struct RectOffset : Reflected {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    RectOffset() = default;
    RectOffset(int l, int r, int t, int b) : Left(l), Right(r), Top(t), Bottom(b) {}
    int Horizontal() const { return Left + Right; }
    int Vertical() const { return Top + Bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset Padding;
    ETextAnchor ChildAlignment = ETextAnchor::UpperLeft;

    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }
    void CalculateLayoutInputHorizontal() override;
    // Below a LayoutElement on the same object, which can thus override what the group reports.
    int LayoutPriority() const override { return 0; }

    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void OnTransformChildrenChanged() override { SetDirty(); }

    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    void SetChildAlongAxis(SceneObject* child, int axis, float pos, float size) const;
    void SetChildAlongAxis(SceneObject* child, int axis, float pos) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);

    std::vector<SceneObject*> _children; // laid-out children, found in CalculateLayoutInputHorizontal
    float _totalMin[2]{}, _totalPreferred[2]{}, _totalFlexible[2]{};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0;
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;
    bool ChildControlWidth = true;
    bool ChildControlHeight = true;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(SceneObject* child, int axis, bool control, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class EFitMode { Unconstrained, MinSize, PreferredSize };
    EFitMode HorizontalFit = EFitMode::Unconstrained;
    EFitMode VerticalFit = EFitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void Fit(int axis);
};

class AspectRatioFitter : public Component, public ILayoutSelfController {
public:
    enum class EAspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    EAspectMode AspectMode = EAspectMode::None;
    float AspectRatio = 1; // width / height

    void SetAspectRatio(float ratio);
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
};

} // namespace Orvana::UI
