#include "UI/Menu/MenuController.h"

#include "UI/Menu/Menu.h"

#include <Orvana/Core/Serialization.h>

namespace UI::Menu {

void RegisterMenuControllerType() {
    using namespace Orvana;
    TypeBuilder<::UI::Menu::MenuController>("MenuController")
        .Base<::Utils::FixedBehaviour>()
        .Field("_parent", &::UI::Menu::MenuController::_parent)
        .Field("_root", &::UI::Menu::MenuController::_root)
        .Method("Back", &::UI::Menu::MenuController::Back)
        .Method("Quit", &::UI::Menu::MenuController::Quit);
}

} // namespace UI::Menu
