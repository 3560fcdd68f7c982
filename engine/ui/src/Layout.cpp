/*
 * Collects objects whose layout is stale and rebuilds them in passes: sizes are gathered from the
 * leaves up, then rectangles are set from the root down, first for the horizontal axis and then
 * for the vertical. The SetDirty methods feed MarkLayoutForRebuild, which queues the outermost
 * affected root, and RebuildPending drains that queue. Layout groups list their children in the
 * horizontal input step, store totals for each axis, and read both back when placing children, so
 * the steps depend on running in this order. The queue and the rebuilding flag are globals shared
 * by all roots.
 */
#include "Orvana/UI/Layout.h"

#include "Orvana/Core/Log.h"

#include <algorithm>
#include <unordered_set>

namespace Orvana::UI {

namespace {
std::vector<Ref<SceneObject>> g_pending;
std::unordered_set<int> g_pendingIds; // instance ids of g_pending: one mark per root
// MarkLayoutForRebuild returns early while this is set, so resizing done by a pass cannot queue
// another pass.
bool g_rebuilding = false;
long g_rebuildCount = 0;

// The few components of one object that a layout pass calls, kept on the stack: a layout pass
// visits every object of a page, and a heap list per object was most of its allocations.
template <class T> struct SmallList {
    // Slots at or beyond Count are uninitialised, so read the list through ForEach. The ninth item
    // (i = 8) is More[0].
    T* Inline[8];
    std::vector<T*> More;
    size_t Count = 0;
    void push_back(T* t) {
        if (Count < 8)
            Inline[Count] = t;
        else
            More.push_back(t);
        ++Count;
    }
    template <class F> void ForEach(F f) const {
        for (size_t i = 0; i < Count; ++i)
            f(i < 8 ? Inline[i] : More[i - 8]);
    }
};

float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A disabled ignorer has no effect: its object is laid out like its siblings.
bool IgnoresLayout(const SceneObject& o) {
    for (auto& c : o.Components())
        if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get());
            ig && c->IsActiveAndEnabled() && ig->IgnoreLayout())
            return true;
    return false;
}

// Disabled groups do not count, so the climb in MarkLayoutForRebuild stops below them.
bool HasLayoutGroup(const SceneObject& o) {
    for (auto& c : o.Components())
        if (dynamic_cast<ILayoutGroup*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// Picks the value from the enabled element with the highest priority, and the larger value on a
// tie. For example, priority 1 gives 50, another priority 1 gives 80 and priority 2 gives -1: the
// result is 80. The fallback is returned when no element supplies a value.
template <class F> float Property(const SceneObject& o, F get, float fallback) {
    float best = fallback;
    int bestPriority = -1000000;
    for (auto& c : o.Components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->IsActiveAndEnabled()) continue;
        int p = e->LayoutPriority();
        float v = get(*e);
        // A negative value means "not set". It is skipped before priorities are compared, so an
        // element with high priority can leave one property to the others.
        if (v < 0) continue;
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}

void CalcInput(SceneObject* o, int axis) {
    if (!o->ActiveInHierarchy()) return;
    // Children go first because a group on this object adds up the sizes its children have just
    // calculated.
    for (auto& ch : o->Children())
        CalcInput(ch.get(), axis);
    SmallList<ILayoutElement> elems;
    for (auto& c : o->Components())
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get()); e && c->IsActiveAndEnabled())
            elems.push_back(e);
    elems.ForEach([axis](ILayoutElement* e) {
        axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
    });
}

// Runs from the top down, the reverse of CalcInput: a child can only divide its rectangle once the
// parent has set it.
void SetLayout(SceneObject* o, int axis) {
    if (!o->ActiveInHierarchy()) return;
    SmallList<ILayoutController> self, groups;
    for (auto& c : o->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        // Self controllers are tested first because they are layout controllers too; the second
        // test alone would put them among the groups.
        if (auto* s = dynamic_cast<ILayoutSelfController*>(c.get()))
            self.push_back(s);
        else if (auto* g = dynamic_cast<ILayoutController*>(c.get()))
            groups.push_back(g);
    }
    // A rectangle sizes itself before it places its children.
    auto set = [axis](ILayoutController* c) {
        axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    };
    self.ForEach(set);
    groups.ForEach(set);
    for (auto& ch : o->Children())
        SetLayout(ch.get(), axis);
}
} // namespace

namespace LayoutUtility {
float GetMinSize(const SceneObject& o, int axis) {
    return axis == 0 ? Property(
                           o, [](ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : Property(
                           o, [](ILayoutElement& e) { return e.MinHeight(); }, 0);
}
// The preferred size is never below the minimum: a minimum of 100 with a preferred 60 gives 100.
float GetPreferredSize(const SceneObject& o, int axis) {
    float pref = axis == 0 ? Property(
                                 o, [](ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                           : Property(
                                 o, [](ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    return std::max(GetMinSize(o, axis), pref);
}
float GetFlexibleSize(const SceneObject& o, int axis) {
    return axis == 0 ? Property(
                           o, [](ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : Property(
                           o, [](ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}
} // namespace LayoutUtility

void LayoutRebuilder::MarkLayoutForRebuild(SceneObject* object) {
    if (!object || g_rebuilding || !object->ActiveInHierarchy()) return;
    SceneObject* root = object;
    // Climbs only through an unbroken chain of parents with enabled groups, since a size change in
    // a child can shift everything those groups arrange. The first parent without one ends the
    // climb.
    for (SceneObject* p = object->Parent(); p && HasLayoutGroup(*p); p = p->Parent())
        root = p;
    // The insert fails when this root is already queued, so marking many children of one group
    // costs a single rebuild.
    if (!g_pendingIds.insert(root->GetInstanceID()).second) return;
    g_pending.emplace_back(root);
}

// Rebuilds at once and leaves the queue alone, so a root that was also marked stays pending.
void LayoutRebuilder::ForceRebuildLayoutImmediate(SceneObject* root) {
    if (!root || !root->ActiveInHierarchy()) return;
    // The old value is restored at the end, rather than false, so a nested call does not clear the
    // flag for the pass around it.
    bool was = g_rebuilding;
    g_rebuilding = true;
    ++g_rebuildCount;
    // Widths are final before any vertical input is calculated, because a height can depend on the
    // width, as with wrapped text.
    CalcInput(root, 0);
    SetLayout(root, 0);
    CalcInput(root, 1);
    SetLayout(root, 1);
    g_rebuilding = was;
}

void LayoutRebuilder::RebuildPending() {
    if (g_pending.empty()) return;
    // The queue is taken over and emptied before any rebuild. The ids must be cleared with it, as
    // a leftover id would stop its root from being queued again.
    auto pending = std::move(g_pending);
    g_pending.clear();
    g_pendingIds.clear();
    // Outer roots first: an inner root inside a rebuilt one is done with it. Depths are taken
    // once, and a root is covered when an ancestor of it was rebuilt: a walk up, not a search.
    std::vector<std::pair<int, SceneObject*>> roots;
    roots.reserve(pending.size());
    for (auto& r : pending) {
        // The object may be gone since it was marked.
        if (!r) continue;
        // The count includes the object itself, so a root without a parent has depth 1.
        int d = 0;
        for (SceneObject* o = r.Get(); o; o = o->Parent())
            ++d;
        roots.emplace_back(d, r.Get());
    }
    // Roots of equal depth keep the order in which they were marked.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::unordered_set<int> done;
    for (auto& [depth, r] : roots) {
        bool covered = false;
        // The walk starts at the root itself. With a page at depth 2 and a panel inside it at
        // depth 4, the page is rebuilt first, then the panel's walk meets the page's id and the
        // panel is skipped.
        for (SceneObject* p = r; p && !covered; p = p->Parent())
            covered = done.count(p->GetInstanceID()) != 0;
        if (covered) continue;
        ForceRebuildLayoutImmediate(r);
        done.insert(r->GetInstanceID());
    }
}

bool LayoutRebuilder::IsRebuilding() {
    return g_rebuilding;
}
int LayoutRebuilder::PendingCount() {
    return static_cast<int>(g_pending.size());
}
long LayoutRebuilder::RebuildCount() {
    return g_rebuildCount;
}

void LayoutElement::SetDirty() {
    if (GetSceneObject()) LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
}

// ---- LayoutGroup ------------------------------------------------------------------------------

void LayoutGroup::SetDirty() {
    // A disabled or inactive group no longer arranges its children, but its parent's layout may
    // still depend on it, so the parent is marked instead.
    if (GetSceneObject() && IsActiveAndEnabled())
        LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
    else if (GetSceneObject() && GetSceneObject()->Parent())
        LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject()->Parent());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list is refreshed only in this step. The vertical input and both placement steps reuse
    // it, so it must run first in each rebuild.
    _children.clear();
    for (auto& ch : GetSceneObject()->Children())
        if (ch->ActiveInHierarchy() && !IgnoresLayout(*ch)) _children.push_back(ch.get());
}

// Turns a column or row index of 0, 1 or 2 into 0, 0.5 or 1, the share of free space that goes
// before the content.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorColumn(ChildAlignment) * 0.5f : AnchorRow(ChildAlignment) * 0.5f;
}

// Finds where the content begins, measured from the left or top edge. With a width of 200, padding
// of 10 on each side, content of 100 and centre alignment, the surplus is 80 and the start is 10 +
// 40 = 50. Content that is too large gives a negative surplus, which pulls a centred or
// end-aligned start back.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? Padding.Horizontal() : Padding.Vertical());
    float available = Axis(GetTransform().Size(), axis);
    float surplus = available - required;
    return (axis == 0 ? Padding.Left : Padding.Top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(SceneObject* child, int axis, float pos, float size) const {
    Transform& t = child->GetTransform();
    Vector2 amin = t.AnchorMin(), amax = t.AnchorMax();
    // Children are placed from the group's top-left corner.
    if (axis == 0) {
        amin.x = 0;
        amax.x = 0;
    } else {
        amin.y = 1;
        amax.y = 1;
    }
    // With both anchors at the same point on this axis, the size delta below is the child's actual
    // size. The other axis keeps its anchors.
    t.SetAnchors(amin, amax);
    Vector2 sd = t.SizeDelta();
    (axis == 0 ? sd.x : sd.y) = size;
    t.SetSizeDelta(sd);
    // The anchored position locates the pivot, while pos is the distance to the child's near edge.
    // With pos 10, size 100 and pivot x 0.5, x becomes 60. Vertically y points up and the pivot
    // counts from the bottom, so pos 10, size 40 and pivot y 0.5 give -30.
    Vector2 ap = t.AnchoredPosition();
    if (axis == 0)
        ap.x = pos + size * t.Pivot().x;
    else
        ap.y = -pos - size * (1 - t.Pivot().y);
    t.SetAnchoredPosition(ap);
}

// Moves the child but keeps its size, which is read before the anchors are changed.
void LayoutGroup::SetChildAlongAxis(SceneObject* child, int axis, float pos) const {
    SetChildAlongAxis(child, axis, pos, Axis(child->GetTransform().Size(), axis));
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

// ---- Horizontal / vertical --------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(SceneObject* child, int axis, bool control,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child the group does not control counts with its current size, and its layout elements are
    // not asked.
    if (!control) {
        min = Axis(child->GetTransform().Size(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(*child, axis);
        preferred = LayoutUtility::GetPreferredSize(*child, axis);
        flexible = LayoutUtility::GetFlexibleSize(*child, axis);
    }
    // Force expand gives a child at least one share of the free space; a flexible value of 3 stays
    // 3.
    if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = axis == 0 ? Padding.Horizontal() : Padding.Vertical();
    bool control = axis == 0 ? ChildControlWidth : ChildControlHeight;
    bool expand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    float totalMin = padding, totalPref = padding, totalFlex = 0;
    // True when the axis crosses the stacking direction, such as the width of a vertical group.
    // Sizes are then combined by maximum instead of being summed. With padding 20, spacing 10 and
    // children preferring 50 and 70, the crossing total is 90 and the stacking total is 150.
    bool alongOther = isVertical ^ (axis == 1);
    for (SceneObject* child : _children) {
        float mn, pr, fl;
        GetChildSizes(child, axis, control, expand, mn, pr, fl);
        if (alongOther) {
            totalMin = std::max(mn + padding, totalMin);
            totalPref = std::max(pr + padding, totalPref);
            totalFlex = std::max(fl, totalFlex);
        } else {
            totalMin += mn + Spacing;
            totalPref += pr + Spacing;
            totalFlex += fl;
        }
    }
    // Each child added one spacing after itself, so the last one is taken off. An empty group has
    // none to remove and keeps just its padding.
    if (!alongOther && !_children.empty()) {
        totalMin -= Spacing;
        totalPref -= Spacing;
    }
    totalPref = std::max(totalMin, totalPref);
    SetLayoutInputForAxis(totalMin, totalPref, totalFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = Axis(GetTransform().Size(), axis);
    bool control = axis == 0 ? ChildControlWidth : ChildControlHeight;
    bool expand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOther = isVertical ^ (axis == 1);
    if (alongOther) {
        float inner = size - (axis == 0 ? Padding.Horizontal() : Padding.Vertical());
        for (SceneObject* child : _children) {
            float mn, pr, fl;
            GetChildSizes(child, axis, control, expand, mn, pr, fl);
            // A child without flexible size stops at its preferred size, and a flexible one fills
            // the inner space. With size 200, padding 20, minimum 40 and preferred 100, that gives
            // 100 or 180. The minimum wins even when it overflows, and the inner std::max keeps
            // the upper bound from falling below it, as std::clamp requires.
            float required = std::clamp(inner, mn, fl > 0 ? std::max(size, mn) : std::max(pr, mn));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its own size and is aligned inside the space it was given: 100
                // in 180, centred, moves by 40.
                float offset = (required - Axis(child->GetTransform().Size(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offset);
            }
        }
        return;
    }
    float pos = axis == 0 ? Padding.Left : Padding.Top;
    float flexMul = 0;
    float surplus = size - _totalPreferred[axis];
    if (surplus > 0) {
        // With no flexible child the whole run is aligned as a block. The stored total includes
        // padding, which StartOffset adds again, so it is subtracted here. Otherwise the surplus
        // is split by share: 100 spare over a total of 4 is 25 per share.
        if (_totalFlexible[axis] == 0)
            pos = StartOffset(axis, _totalPreferred[axis] -
                                        (axis == 0 ? Padding.Horizontal() : Padding.Vertical()));
        else
            flexMul = surplus / _totalFlexible[axis];
    }
    float lerp = 0;
    // Between the two totals, children shrink together: minimum 100, preferred 200 and size 150
    // give 0.5. Below the minimum the factor stays 0 and the children overflow. The check avoids
    // dividing by zero when the totals are equal.
    if (_totalMin[axis] != _totalPreferred[axis])
        lerp = Mathf::Clamp01((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]));
    for (SceneObject* child : _children) {
        float mn, pr, fl;
        GetChildSizes(child, axis, control, expand, mn, pr, fl);
        float childSize = Mathf::LerpUnclamped(mn, pr, lerp) + fl * flexMul;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offset = (childSize - Axis(child->GetTransform().Size(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offset);
        }
        pos += childSize + Spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call must come first, because it fills the child list that CalcAlongAxis measures.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// ---- Fitters ----------------------------------------------------------------------------------

void ContentSizeFitter::SetDirty() {
    if (GetSceneObject()) LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
}
// Reads the sizes offered by elements on this same object, such as its layout group's totals. If
// no enabled element offers one, the size is 0 and the object collapses on that axis.
void ContentSizeFitter::Fit(int axis) {
    EFitMode mode = axis == 0 ? HorizontalFit : VerticalFit;
    if (mode == EFitMode::Unconstrained) return;
    const SceneObject& o = *GetSceneObject();
    float size = mode == EFitMode::MinSize ? LayoutUtility::GetMinSize(o, axis)
                                           : LayoutUtility::GetPreferredSize(o, axis);
    GetTransform().SetSizeWithCurrentAnchors(
        axis == 0 ? Transform::Axis::Horizontal : Transform::Axis::Vertical, size);
}
void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0);
}
void ContentSizeFitter::SetLayoutVertical() {
    Fit(1);
}

void AspectRatioFitter::SetDirty() {
    if (GetSceneObject()) LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
}
void AspectRatioFitter::SetAspectRatio(float ratio) {
    AspectRatio = ratio;
    SetDirty();
}
void AspectRatioFitter::SetLayoutHorizontal() {}
// All the work waits for the vertical step, when the horizontal placement has already run.
void AspectRatioFitter::SetLayoutVertical() {
    // A ratio of zero or less leaves the rectangle as it is, which also rules out a division by
    // zero.
    if (AspectRatio <= 0) return;
    Transform& t = GetTransform();
    Vector2 size = t.Size();
    using A = Transform::Axis;
    switch (AspectMode) {
    case EAspectMode::None:
        break;
    case EAspectMode::WidthControlsHeight:
        t.SetSizeWithCurrentAnchors(A::Vertical, size.x / AspectRatio);
        break;
    case EAspectMode::HeightControlsWidth:
        t.SetSizeWithCurrentAnchors(A::Horizontal, size.y * AspectRatio);
        break;
    case EAspectMode::FitInParent:
    case EAspectMode::EnvelopeParent: {
        Transform* p = t.Parent();
        if (!p) break;
        Vector2 ps = p->Size();
        // Tries the parent's full width first, then switches to its full height if the result is
        // too tall to fit or too short to cover. For a 400 by 200 parent and ratio 1, fitting
        // gives 200 by 200 and enveloping gives 400 by 400.
        float w = ps.x, h = ps.x / AspectRatio;
        bool fitByHeight = AspectMode == EAspectMode::FitInParent ? h > ps.y : h < ps.y;
        if (fitByHeight) {
            h = ps.y;
            w = ps.y * AspectRatio;
        }
        t.SetAnchors({0, 0}, {1, 1});
        t.SetAnchoredPosition({0, 0});
        // With anchors on the parent's corners, the size delta is the difference from the parent:
        // a width of 200 in 400 is stored as -200.
        t.SetSizeDelta({w - ps.x, h - ps.y});
        break;
    }
    }
}

} // namespace Orvana::UI
