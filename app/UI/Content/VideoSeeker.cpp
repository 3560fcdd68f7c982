/*
 * Copies the player's current frame to the page's slider and the additional one each frame, and
 * passes seeks to the view. While frozen it leaves both sliders where the reader put them.
 */
#include "UI/Content/VideoSeeker.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void VideoSeeker::Update() {
    // Both sliders stop together, since one flag holds them.
    if (_freeze || !VideoView || !VideoView->Player) return;
    float frame = static_cast<float>(VideoView->Player->Frame());
    if (VideoView->SeekSlider) VideoView->SeekSlider->SetValueWithoutNotify(frame);
    if (AdditionalSlider) AdditionalSlider->SetValueWithoutNotify(frame);
}

void VideoSeeker::RelaySeek(float value) {
    if (VideoView) VideoView->OnSeek(value);
}

void VideoSeeker::Freeze(bool value) {
    if (value) {
        _freeze = true;
        return;
    }
    // Until the player has moved to the new frame, the per-frame update would pull the slider back.
    Invoke("ClearFreeze", 0.2f);
}

// Freeze asks for ClearFreeze by its name, so the name registered here must stay the same as the
// one there.
void RegisterVideoSeekerType() {
    TypeBuilder<VideoSeeker>("VideoSeeker")
        .Base<Component>()
        .Field("VideoView", &VideoSeeker::VideoView)
        .Field("AdditionalSlider", &VideoSeeker::AdditionalSlider)
        .Method("RelaySeek", &VideoSeeker::RelaySeek)
        .Method("Freeze", &VideoSeeker::Freeze)
        .Method("ClearFreeze", &VideoSeeker::ClearFreeze);
}

} // namespace Orvana::UI::Content
