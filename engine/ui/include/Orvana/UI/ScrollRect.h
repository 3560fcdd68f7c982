#pragma once
// A scrolling view of a larger content rectangle: drag with inertia, elastic or clamped edges,
// the mouse wheel, and normalised positions (vertical 1 is the top). The viewport clips the
// content when it carries a Mask or RectMask2D. With the keyboard focus inside it (or the pointer
// over it and nothing focused), arrows, Page Up/Down and Home/End scroll it.
#include "Orvana/Core/Event.h"
#include "Orvana/UI/EventSystem.h"

namespace Orvana::UI {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class EMovementType { Unrestricted, Elastic, Clamped };
    Ref<SceneObject> Content;
    Ref<SceneObject> Viewport; // this object when unset
    bool Horizontal = true;
    bool Vertical = true;
    EMovementType MovementType = EMovementType::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    float ScrollSensitivity = 30; // canvas units per wheel notch and per arrow key
    // A vertical scrollbar along the view's end edge, made when the view is first laid out.
    bool ShowScrollbar = true;
    float ScrollbarWidth = 8;
    Event<Vector2> OnValueChanged;

    // The view's and the content's heights (the viewport's local units).
    float ViewHeight();
    float ContentHeight();
    // Moves the content by that many units along the vertical axis (positive: towards the end).
    void ScrollBy(float units);
    // Arrows, Page Up/Down, Home/End; false for other keys.
    bool ScrollByKey(Platform::EKey key);
    // Scrolls (the least) so that the object's rectangle shows in the view.
    void ScrollIntoView(SceneObject* object);
    class Scrollbar* VerticalScrollbar() const;

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetNormalizedPosition(float value, int axis);

    void OnInitializePotentialDrag(PointerEventData&) override { _velocity = {}; }
    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override;
    void OnScroll(PointerEventData&) override;

protected:
    void Start() override { EnsureScrollbar(); }
    void LateUpdate() override;
    void OnDisable() override {
        _dragging = false;
        _velocity = {};
    }

private:
    void EnsureScrollbar();
    SceneObject* ViewObject() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 ContentPosition() const;
    // Positions are ContentPosition()'s; eitherAxis also moves an axis that does not scroll.
    void SetContentAnchoredPosition(Vector2 p, bool eitherAxis = false);
    bool ScreenToViewLocal(Vector2 screen, Vector2& local) const;
    Rect _viewBounds, _contentBounds; // in the viewport's local space
    Vector2 _velocity, _prevPosition, _pointerStart, _contentStart;
    Ref<Component> _scrollbar;
    bool _dragging = false, _hasPrev = false;
};

} // namespace Orvana::UI
