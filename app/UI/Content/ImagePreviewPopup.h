#pragma once
// The popup that shows one picture large, zoomable and movable; Esc closes it.
#include "UI/Content/PreviewZoom.h"
#include "UI/Menu/Menu.h"
#include "Utils/Singleton.h"

#include <Orvana/UI/Graphics.h>

namespace Orvana::UI::Content {

class ImagePreviewPopup : public ::Utils::Singleton<ImagePreviewPopup> {
public:
    Ref<Orvana::UI::Image> Preview;
    Ref<::UI::Menu::Menu> ThisMenu;
    Ref<PreviewZoom> Zoom; // may be none

    void Show(Orvana::UI::Sprite* sprite);

protected:
    void Update() override;
};

void RegisterImagePreviewPopupType();

} // namespace Orvana::UI::Content
