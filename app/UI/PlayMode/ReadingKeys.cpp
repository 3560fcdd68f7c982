#include "UI/PlayMode/ReadingKeys.h"

#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Runtime.h>
#include <Orvana/Core/Serialization.h>
#include <Orvana/UI/EventSystem.h>

namespace Orvana::UI::PlayMode {

void ReadingKeys::Update() {
    if (!Controller) return;
    // Under a popup (a preview), the keys belong to the popup.
    if (Screen && Screen->Controller() && Screen->Controller()->Current() != Screen.Get()) return;
    using Platform::EKey;
    if (EventSystem::GetKeyDown(EKey::Right) || EventSystem::GetKeyDown(EKey::PageDown))
        Controller->OnForward();
    else if (EventSystem::GetKeyDown(EKey::Left) || EventSystem::GetKeyDown(EKey::PageUp))
        Controller->OnBack();
    else if (EventSystem::GetKeyDown(EKey::Escape))
        Back();
}

void ReadingKeys::Back() {
    ::UI::Menu::MenuController* menus = Screen ? Screen->Controller() : nullptr;
    if (menus && menus->History().size() > 1) {
        menus->Back();
        return;
    }
    if (QuitWhenNothingBehind) {
        Runtime::Get().Quit(0);
        return;
    }
    if (menus) menus->Back();
}

void RegisterReadingKeysType() {
    TypeBuilder<ReadingKeys>("ReadingKeys")
        .Base<Component>()
        .Field("Controller", &ReadingKeys::Controller)
        .Field("Screen", &ReadingKeys::Screen)
        .Field("QuitWhenNothingBehind", &ReadingKeys::QuitWhenNothingBehind)
        .Method("Back", &ReadingKeys::Back);
}

} // namespace Orvana::UI::PlayMode
