#include "UI/Content/ImagePreviewPopup.h"

#include "UI/Menu/MenuController.h"
#include "UI/Menu/MenuControllerSingleton.h"

#include <Orvana/Core/Serialization.h>
#include <Orvana/UI/EventSystem.h>

namespace Orvana::UI::Content {

void ImagePreviewPopup::Show(Orvana::UI::Sprite* sprite) {
    if (Preview) Preview->SetSprite(sprite);
    if (Zoom) Zoom->ResetView();
    if (auto* controller = ::UI::Menu::MenuControllerSingleton::Instance())
        controller->PopupTo(ThisMenu.Get());
}

void ImagePreviewPopup::Update() {
    if (!ThisMenu || !ThisMenu->IsActive()) return;
    if (Orvana::UI::EventSystem::GetKeyDown(Platform::EKey::Escape)) ThisMenu->Back();
}

void RegisterImagePreviewPopupType() {
    TypeBuilder<ImagePreviewPopup>("ImagePreviewPopup")
        .Base<::Utils::SingletonBase>()
        .Field("Preview", &ImagePreviewPopup::Preview)
        .Field("ThisMenu", &ImagePreviewPopup::ThisMenu)
        .Field("Zoom", &ImagePreviewPopup::Zoom);
}

} // namespace Orvana::UI::Content
