#pragma once
// A video on a page: plays into a render target of its own, which the preview popup can show too.
#include "Data/Content/VideoContent.h"
#include "UI/Content/ContentView.h"

#include <Orvana/Media/VideoPlayer.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/Selectables.h>

#include <memory>

namespace Orvana::UI::Content {

class VideoContentView : public ContentView<Orvana::Data::Content::VideoContent::VideoContentProperties> {
public:
    Ref<SceneObject> LoadingBlock;
    Ref<Orvana::UI::RawImage> RawImage;
    Ref<Media::VideoPlayer> Player;
    Ref<Orvana::UI::Slider> SeekSlider;
    Ref<SceneObject> NoVideoInfo;
    Ref<Orvana::UI::Text> SpeedText; // shows the playback speed; may be none

    // The frame the slider's value names (truncated towards zero).
    void OnSeek(float value);
    void OnPlayPause();
    // Steps through 0.75x, 1x and 1.5x; bound to the speed button.
    void OnSpeed();
    Orvana::UI::Texture2D* Texture() const { return tex.get(); }

protected:
    void Awake() override;
    void OnBegin() override;

private:
    void Init();
    void LoadVideo(const Orvana::Data::AssetReference& clip);
    void ShowSpeed();
    std::unique_ptr<Orvana::UI::Texture2D> tex;
};

void RegisterVideoContentViewType();

} // namespace Orvana::UI::Content
