/*
 * Drives a play-and-pause button and the control bar beside it from the state of the player.
 * Update polls that state each frame, picks the sprite and places the bar, so a video started or
 * stopped elsewhere is followed too. The bar's countdown and the tap handler share playStartTime:
 * playback lets it age, and a tap on a hidden bar renews it.
 */
#include "UI/Content/VideoPlayPause.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

bool VideoPlayPause::Playing() const {
    return VideoView && VideoView->Player && VideoView->Player->IsPlaying();
}

void VideoPlayPause::Update() {
    if (!VideoView) return;
    bool playing = Playing();
    if (Image) Image->SetSprite(playing ? PauseSprite.Get() : PlaySprite.Get());
    if (!playing) playStartTime = Now();
    if (VideoControlBar) {
        Transform& t = VideoControlBar->GetTransform();
        float height = t.GetRect().height;
        t.SetAnchoredPosition({t.AnchoredPosition().x, IsControlBarVisible() ? 0.0f : -height});
    }
}

bool VideoPlayPause::IsControlBarVisible() const {
    // A stopped or missing video keeps the bar up however old the start time is.
    if (!VideoView || !VideoView->Player || !VideoView->Player->IsPlaying()) return true;
    std::chrono::duration<double> since = Now() - playStartTime;
    return since.count() < VideoControlBarVisibilityTime;
}

void VideoPlayPause::RelayPlayPause() {
    // A tap on a hidden bar only brings it back.
    if (VideoControlBar && !IsControlBarVisible()) {
        // Restarts the countdown and leaves playback alone; pausing takes a second tap while the
        // bar shows.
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

} // namespace Orvana::UI::Content
