/*
 * Plays one clip into a texture that the view creates in Awake and reuses for each record. OnBegin
 * resets the target and the notice, then LoadVideo prepares the clip and sizes the seek slider by
 * its frame count. The seek, play and speed handlers act on the player directly, and the speed
 * label is read back from it.
 */
#include "UI/Content/VideoContentView.h"

#include <Orvana/Core/Serialization.h>
#include <Orvana/Render/Image.h>

#include <cmath>
#include <cstdio>

namespace Orvana::UI::Content {

void VideoContentView::Awake() {
    // One render target for the view's whole life.
    if (RawImage) RawImage->SetTexture(nullptr);
    // The view owns this texture; the player and the image widget only get its raw pointer.
    tex = std::make_unique<Orvana::UI::Texture2D>(Render::Image::Filled(1920, 1080, {0, 0, 0, 0}));
    if (Player) Player->SetTargetTexture(tex.get());
    if (RawImage) RawImage->SetTexture(tex.get());
}

void VideoContentView::OnBegin() {
    Init();
    LoadVideo(Properties()->Clip);
}

void VideoContentView::Init() {
    if (Player) Player->ReleaseTarget();
    // A first guess from the reference alone; LoadVideo also shows the notice when a set clip has
    // no frames.
    if (NoVideoInfo) NoVideoInfo->SetActive(!Properties()->Clip.IsSet());
}

void VideoContentView::LoadVideo(const Orvana::Data::AssetReference& clip) {
    long frames = 0;
    if (Player) {
        Player->SetClip(clip.Name);
        if (clip.IsSet()) Player->Prepare();
        // Read after Prepare, because the count decides whether the clip counts as opened.
        frames = Player->FrameCount();
    }
    // A clip that could not be opened reads as none.
    if (NoVideoInfo && clip.IsSet() && frames == 0) NoVideoInfo->SetActive(true);
    if (SeekSlider) {
        SeekSlider->SetMinValue(0);
        // The slider's range is the frame count, so OnSeek can use its value directly as a frame
        // number.
        SeekSlider->SetMaxValue(static_cast<float>(frames));
        // Set without notifying, so resetting the slider does not act as a seek.
        SeekSlider->SetValueWithoutNotify(0);
    }
    if (Player && frames > 0) Player->SetFrame(1);
    if (LoadingBlock) LoadingBlock->SetActive(false);
    ShowSpeed();
}

void VideoContentView::OnSeek(float value) {
    // The fraction is dropped: 41.9 seeks to frame 41.
    if (Player) Player->SetFrame(static_cast<long>(static_cast<std::int32_t>(std::trunc(value))));
}

void VideoContentView::OnPlayPause() {
    if (!Player) return;
    if (Player->IsPlaying())
        Player->Pause();
    else
        Player->Play();
}

void VideoContentView::OnSpeed() {
    if (!Player) return;
    float s = Player->Speed();
    // Steps through 0.75, 1, 1.5 and back to 0.75. The limits lie between those speeds, so no
    // exact float comparison is needed.
    Player->SetSpeed(s < 0.9f ? 1.0f : s < 1.2f ? 1.5f : 0.75f);
    ShowSpeed();
}

void VideoContentView::ShowSpeed() {
    if (!SpeedText || !Player) return;
    char text[16];
    float s = Player->Speed();
    // Whole speeds print without decimals, others with two significant digits: 1×, 1.5×, 0.75×.
    // The two escaped bytes are the UTF-8 form of the × sign.
    std::snprintf(text, sizeof text, s == std::floor(s) ? "%.0f\xC3\x97" : "%.2g\xC3\x97", s);
    SpeedText->SetText(text);
}

void RegisterVideoContentViewType() {
    TypeBuilder<VideoContentView>("VideoContentView")
        .Base<Component>()
        .Field("LoadingBlock", &VideoContentView::LoadingBlock)
        .Field("RawImage", &VideoContentView::RawImage)
        .Field("Player", &VideoContentView::Player)
        .Field("SeekSlider", &VideoContentView::SeekSlider)
        .Field("NoVideoInfo", &VideoContentView::NoVideoInfo)
        .Field("SpeedText", &VideoContentView::SpeedText)
        .Method("OnSeek", &VideoContentView::OnSeek)
        .Method("OnPlayPause", &VideoContentView::OnPlayPause)
        .Method("OnSpeed", &VideoContentView::OnSpeed);
}

} // namespace Orvana::UI::Content
