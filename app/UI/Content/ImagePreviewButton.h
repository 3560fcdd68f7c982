#pragma once
// Opens the picture its image widget shows in the preview popup.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>

namespace Orvana::UI::Content {

class ImagePreviewButton : public Orvana::Component {
public:
    Ref<Orvana::UI::Image> image;

    void OnClick();
};

void RegisterImagePreviewButtonType();

} // namespace Orvana::UI::Content
