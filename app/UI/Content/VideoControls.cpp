/*
 * Runs the controls around a page's video: the play button with its self-hiding bar, the seek
 * sliders, and the popup that shows the same video again. The controls reach the player through a
 * VideoContentView reference, so changing that reference moves them to another video. A preview
 * button hands its view to the popup, which rewires its own buttons and seeker before opening its
 * menu. From then on the per-frame updates read the player's state, while taps and slider moves go
 * back through the view.
 */
#include "UI/Content/VideoPlayPause.h"
#include "UI/Content/VideoPreviewButton.h"
#include "UI/Content/VideoPreviewPopup.h"
#include "UI/Content/VideoSeeker.h"
#include "UI/Menu/MenuController.h"
#include "UI/Menu/MenuControllerSingleton.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

// A missing player counts as not playing, which gives the play sprite and keeps the bar shown.
bool VideoPlayPause::Playing() const {
    return VideoView && VideoView->Player && VideoView->Player->IsPlaying();
}

void VideoPlayPause::Update() {
    if (!VideoView) return;
    bool playing = Playing();
    if (Image) Image->SetSprite(playing ? PauseSprite.Get() : PlaySprite.Get());
    // While the video is stopped the start time keeps moving to now, so the visibility countdown
    // begins only once playback does.
    if (!playing) playStartTime = Now();
    if (VideoControlBar) {
        Transform& t = VideoControlBar->GetTransform();
        float height = t.GetRect().height;
        // Hiding shifts the bar down by its own height: a bar 80 high goes to y = -80 and comes
        // back to 0, with x left as it was.
        t.SetAnchoredPosition({t.AnchoredPosition().x, IsControlBarVisible() ? 0.0f : -height});
    }
}

bool VideoPlayPause::IsControlBarVisible() const {
    if (!VideoView || !VideoView->Player || !VideoView->Player->IsPlaying()) return true;
    std::chrono::duration<double> since = Now() - playStartTime;
    // With the default of 3 seconds the bar still shows at 2.9 and is hidden from 3.0 on.
    return since.count() < VideoControlBarVisibilityTime;
}

void VideoPlayPause::RelayPlayPause() {
    // A tap on a hidden bar only brings it back.
    if (VideoControlBar && !IsControlBarVisible()) {
        playStartTime = Now();
        return;
    }
    if (VideoView) VideoView->OnPlayPause();
}

void RegisterVideoPlayPauseType() {
    TypeBuilder<VideoPlayPause>("VideoPlayPause")
        .Base<Component>()
        .Field("Image", &VideoPlayPause::Image)
        .Field("VideoView", &VideoPlayPause::VideoView)
        .Field("PlaySprite", &VideoPlayPause::PlaySprite)
        .Field("PauseSprite", &VideoPlayPause::PauseSprite)
        .Field("VideoControlBar", &VideoPlayPause::VideoControlBar)
        .Field("VideoControlBarVisibilityTime", &VideoPlayPause::VideoControlBarVisibilityTime)
        .Method("RelayPlayPause", &VideoPlayPause::RelayPlayPause);
}

void VideoSeeker::Update() {
    if (_freeze || !VideoView || !VideoView->Player) return;
    float frame = static_cast<float>(VideoView->Player->Frame());
    // Set without notification, so that following playback is not taken for a seek by the reader.
    if (VideoView->SeekSlider) VideoView->SeekSlider->SetValueWithoutNotify(frame);
    if (AdditionalSlider) AdditionalSlider->SetValueWithoutNotify(frame);
}

void VideoSeeker::RelaySeek(float value) {
    if (VideoView) VideoView->OnSeek(value);
}

// Freezing acts at once; thawing waits 0.2 seconds and then goes through ClearFreeze.
void VideoSeeker::Freeze(bool value) {
    if (value) {
        _freeze = true;
        return;
    }
    // Until the player has moved to the new frame, the per-frame update would pull the slider back.
    Invoke("ClearFreeze", 0.2f);
}

void RegisterVideoSeekerType() {
    TypeBuilder<VideoSeeker>("VideoSeeker")
        .Base<Component>()
        .Field("VideoView", &VideoSeeker::VideoView)
        .Field("AdditionalSlider", &VideoSeeker::AdditionalSlider)
        .Method("RelaySeek", &VideoSeeker::RelaySeek)
        .Method("Freeze", &VideoSeeker::Freeze)
        .Method("ClearFreeze", &VideoSeeker::ClearFreeze);
}

void VideoPreviewButton::OnClick() {
    if (auto* popup = VideoPreviewPopup::Instance()) popup->Show(Content.Get());
}

void RegisterVideoPreviewButtonType() {
    TypeBuilder<VideoPreviewButton>("VideoPreviewButton")
        .Base<Component>()
        .Field("Content", &VideoPreviewButton::Content)
        .Method("OnClick", &VideoPreviewButton::OnClick);
}

void VideoPreviewPopup::Show(VideoContentView* content) {
    if (RawImage) RawImage->SetTexture(content ? content->Texture() : nullptr);
    for (VideoPlayPause* p : {PlayPause1.Get(), PlayPause2.Get()})
        if (p) p->VideoView = content;
    if (Seeker) {
        Seeker->VideoView = content;
        if (Seeker->AdditionalSlider) {
            long frames = content && content->Player ? content->Player->FrameCount() : 0;
            Seeker->AdditionalSlider->SetMinValue(0);
            // Slider values are plain frame numbers: a clip of 300 frames gives the range 0 to
            // 300, and no content or no player gives 0 to 0.
            Seeker->AdditionalSlider->SetMaxValue(static_cast<float>(frames));
        }
    }
    if (auto* controller = ::UI::Menu::MenuControllerSingleton::Instance())
        controller->PopupTo(ThisMenu.Get());
}

void VideoPreviewPopup::Update() {
    // Escape counts only while this popup's menu is active; otherwise the key would send a closed
    // popup back.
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
