#include "UI/Content/ImagePreviewButton.h"

#include "UI/Content/ImagePreviewPopup.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void ImagePreviewButton::OnClick() {
    ImagePreviewPopup* popup = ImagePreviewPopup::Instance();
    if (!popup) return;
    popup->Show(image ? image->GetSprite() : nullptr);
}

void RegisterImagePreviewButtonType() {
    TypeBuilder<ImagePreviewButton>("ImagePreviewButton")
        .Base<Component>()
        .Field("image", &ImagePreviewButton::image)
        .Method("OnClick", &ImagePreviewButton::OnClick);
}

} // namespace Orvana::UI::Content
