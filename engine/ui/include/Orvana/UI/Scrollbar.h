#pragma once
// The vertical scrollbar of a scroll view: a track along the view's end edge (the left edge in a
// right-to-left language) with a thumb sized by how much of the content shows. Dragging the thumb
// scrolls; a press on the track pages towards it. Hidden while the content fits. A ScrollRect
// with ShowScrollbar makes one for itself.
#include "Orvana/UI/EventSystem.h"
#include "Orvana/UI/Graphics.h"

namespace Orvana::UI {

class ScrollRect;

class Scrollbar : public Graphic,
                  public IPointerDownHandler,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
public:
    Ref<ScrollRect> Target;
    float MinThumb = 24; // canvas units

    // The thumb's share of the track (1 when everything shows) and its place (1 at the top).
    float ThumbSize() const;
    // The thumb as a world rectangle.
    Rect ThumbRect() const;
    bool Needed() const { return ThumbSize() < 0.999f; }
    // Along the end edge of its view.
    void Place();

    void Draw(DrawContext& ctx) override;
    bool Raycast(Vector2 screenPoint) const override;
    void OnPointerDown(PointerEventData&) override;
    void OnInitializePotentialDrag(PointerEventData& d) override { d.UseDragThreshold = false; }
    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;

protected:
    void LateUpdate() override;

private:
    float _grab = -1; // where on the thumb it was taken (0 bottom .. 1 top), -1 not dragging
    float _lastPosition = -1, _lastSize = -1;
};

void RegisterScrollbarType();

} // namespace Orvana::UI
