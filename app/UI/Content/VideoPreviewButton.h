#pragma once
// Opens its video in the preview popup.
#include "UI/Content/VideoContentView.h"

#include <Orvana/Core/Component.h>

namespace Orvana::UI::Content {

class VideoPreviewButton : public Orvana::Component {
public:
    Ref<VideoContentView> Content;
    void OnClick();
};

void RegisterVideoPreviewButtonType();

} // namespace Orvana::UI::Content
