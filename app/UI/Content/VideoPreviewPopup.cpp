/*
 * Points the popup's picture, both play buttons and the seeker at one video view, then opens the
 * popup's menu. The picture takes the view's own texture, so playback carries on in the popup
 * without a second player.
 */
#include "UI/Content/VideoPreviewPopup.h"

#include "UI/Menu/MenuController.h"
#include "UI/Menu/MenuControllerSingleton.h"

#include <Orvana/Core/Serialization.h>
#include <Orvana/UI/EventSystem.h>

namespace Orvana::UI::Content {

// A null view clears the picture and detaches the controls, yet the menu still opens.
void VideoPreviewPopup::Show(VideoContentView* content) {
    if (RawImage) RawImage->SetTexture(content ? content->Texture() : nullptr);
    for (VideoPlayPause* p : {PlayPause1.Get(), PlayPause2.Get()})
        if (p) p->VideoView = content;
    if (Seeker) {
        Seeker->VideoView = content;
        if (Seeker->AdditionalSlider) {
            long frames = content && content->Player ? content->Player->FrameCount() : 0;
            Seeker->AdditionalSlider->SetMinValue(0);
            Seeker->AdditionalSlider->SetMaxValue(static_cast<float>(frames));
        }
    }
    // Opened last, when the controls already refer to the new video.
    if (auto* controller = ::UI::Menu::MenuControllerSingleton::Instance())
        controller->PopupTo(ThisMenu.Get());
}

void VideoPreviewPopup::Update() {
    // Keeps Escape from calling Back on a popup that is not showing.
    if (!ThisMenu || !ThisMenu->IsActive()) return;
    if (Orvana::UI::EventSystem::GetKeyDown(Platform::EKey::Escape)) ThisMenu->Back();
}

void RegisterVideoPreviewPopupType() {
    TypeBuilder<VideoPreviewPopup>("VideoPreviewPopup")
        .Base<::Utils::SingletonBase>()
        .Field("RawImage", &VideoPreviewPopup::RawImage)
        .Field("PlayPause1", &VideoPreviewPopup::PlayPause1)
        .Field("PlayPause2", &VideoPreviewPopup::PlayPause2)
        .Field("Seeker", &VideoPreviewPopup::Seeker)
        .Field("ThisMenu", &VideoPreviewPopup::ThisMenu);
}

} // namespace Orvana::UI::Content
