#pragma once
// Zoom and pan of a previewed picture: the wheel zooms about the pointer, a drag pans, two
// fingers pinch. The picture never shrinks below its fitted size.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/EventSystem.h>

#include <map>

namespace Orvana::UI::Content {

class PreviewZoom : public Orvana::Component,
                    public Orvana::UI::IScrollHandler,
                    public Orvana::UI::IBeginDragHandler,
                    public Orvana::UI::IDragHandler,
                    public Orvana::UI::IEndDragHandler {
public:
    Ref<SceneObject> Target; // the picture moved and scaled; this object when unset
    float MinZoom = 1;
    float MaxZoom = 8;
    float WheelStep = 1.25f; // zoom factor per wheel notch

    float Zoom() const { return _zoom; }
    void SetZoom(float zoom, Vector2 aboutScreen);
    void ResetView();

    void OnScroll(Orvana::UI::PointerEventData& data) override;
    void OnBeginDrag(Orvana::UI::PointerEventData& data) override;
    void OnDrag(Orvana::UI::PointerEventData& data) override;
    void OnEndDrag(Orvana::UI::PointerEventData& data) override;

protected:
    void OnEnable() override { ResetView(); }

private:
    SceneObject* Moved() const;
    Vector2 ToCanvas(Vector2 screenDelta) const;
    float _zoom = 1;
    std::map<int, Vector2> _pointers; // screen positions of the pointers dragging
};

void RegisterPreviewZoomType();

} // namespace Orvana::UI::Content
