/*
 * Declares the link between a video and its seek sliders, with a drag freezing the per-frame
 * update until shortly after release.
 */
#pragma once
// Keeps the seek sliders of a video in step with playback, and relays the reader's seeking.
#include "UI/Content/VideoContentView.h"

#include <Orvana/Core/Component.h>
#include <Orvana/UI/EventSystem.h>
#include <Orvana/UI/Selectables.h>

namespace Orvana::UI::Content {

class VideoSeeker : public Orvana::Component,
                    public Orvana::UI::IBeginDragHandler,
                    public Orvana::UI::IDragHandler,
                    public Orvana::UI::IEndDragHandler {
public:
    Ref<VideoContentView> VideoView;
    Ref<Orvana::UI::Slider> AdditionalSlider;

    void RelaySeek(float value);
    void Freeze(bool value);
    bool Frozen() const { return _freeze; }

    void OnBeginDrag(Orvana::UI::PointerEventData&) override { _freeze = true; }
    // Set again on each drag event, so a ClearFreeze still pending from an earlier release cannot
    // leave the sliders unfrozen for the rest of a new drag.
    void OnDrag(Orvana::UI::PointerEventData&) override { _freeze = true; }
    void OnEndDrag(Orvana::UI::PointerEventData&) override { Freeze(false); }

    void ClearFreeze() { _freeze = false; }

protected:
    void Update() override;

private:
    bool _freeze = false;
};

void RegisterVideoSeekerType();

} // namespace Orvana::UI::Content
