#include "UI/Menu/Menu.h"

#include <Orvana/Core/Serialization.h>

namespace UI::Menu {

void RegisterMenuType() {
    using namespace Orvana;
    TypeBuilder<::UI::Menu::Menu>("Menu")
        .Base<Component>()
        .Field("_menuLookup", &::UI::Menu::Menu::_menuLookup)
        .Method("SwitchTo", &::UI::Menu::Menu::SwitchTo)
        .Method("Back", &::UI::Menu::Menu::Back);
}

} // namespace UI::Menu
