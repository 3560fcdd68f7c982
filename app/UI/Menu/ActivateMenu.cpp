#include "UI/Menu/ActivateMenu.h"

#include "UI/Menu/Menu.h"

#include <Orvana/Core/Serialization.h>

namespace UI::Menu {

void RegisterActivateMenuType() {
    using namespace Orvana;
    TypeBuilder<::UI::Menu::ActivateMenu>("ActivateMenu")
        .Base<Component>()
        .Field("_menuToActivate", &::UI::Menu::ActivateMenu::_menuToActivate);
}

} // namespace UI::Menu
