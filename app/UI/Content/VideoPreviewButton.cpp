/*
 * Passes the button's video to the preview popup when clicked.
 */
#include "UI/Content/VideoPreviewButton.h"

#include "UI/Content/VideoPreviewPopup.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void VideoPreviewButton::OnClick() {
    // Without a popup instance the click does nothing; an unset Content reaches Show as null,
    // which it accepts.
    if (auto* popup = VideoPreviewPopup::Instance()) popup->Show(Content.Get());
}

void RegisterVideoPreviewButtonType() {
    TypeBuilder<VideoPreviewButton>("VideoPreviewButton")
        .Base<Component>()
        .Field("Content", &VideoPreviewButton::Content)
        .Method("OnClick", &VideoPreviewButton::OnClick);
}

} // namespace Orvana::UI::Content
