#pragma once
// The play-and-pause button of a video, with a control bar that hides itself while playing.
#include "UI/Content/VideoContentView.h"

#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>

#include <chrono>

namespace Orvana::UI::Content {

class VideoPlayPause : public Orvana::Component {
public:
    Ref<Orvana::UI::Image> Image;
    Ref<VideoContentView> VideoView;
    Ref<Orvana::UI::Sprite> PlaySprite;
    Ref<Orvana::UI::Sprite> PauseSprite;
    Ref<SceneObject> VideoControlBar;
    float VideoControlBarVisibilityTime = 3;

    void RelayPlayPause();
    bool IsControlBarVisible() const;

    // The clock the bar's visibility is measured on (tests move it).
    using Clock = std::chrono::steady_clock;
    inline static Clock::time_point (*Now)() = [] { return Clock::now(); };

protected:
    void Start() override { playStartTime = Now(); }
    void Update() override;

private:
    bool Playing() const;
    Clock::time_point playStartTime{};
};

void RegisterVideoPlayPauseType();

} // namespace Orvana::UI::Content
