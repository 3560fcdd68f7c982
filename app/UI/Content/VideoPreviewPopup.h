#pragma once
// The popup that shows a page's video large: the same player and frames, its own controls.
#include "UI/Content/VideoPlayPause.h"
#include "UI/Content/VideoSeeker.h"
#include "UI/Menu/Menu.h"
#include "Utils/Singleton.h"

#include <Orvana/UI/Graphics.h>

namespace Orvana::UI::Content {

class VideoPreviewPopup : public ::Utils::Singleton<VideoPreviewPopup> {
public:
    Ref<Orvana::UI::RawImage> RawImage;
    Ref<VideoPlayPause> PlayPause1;
    Ref<VideoPlayPause> PlayPause2;
    Ref<VideoSeeker> Seeker;
    Ref<::UI::Menu::Menu> ThisMenu;

    void Show(VideoContentView* content);

protected:
    void Update() override;
};

void RegisterVideoPreviewPopupType();

} // namespace Orvana::UI::Content
