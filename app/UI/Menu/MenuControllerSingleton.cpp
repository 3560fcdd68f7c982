#include "UI/Menu/MenuControllerSingleton.h"

#include <Orvana/Core/Serialization.h>

namespace UI::Menu {

void RegisterMenuControllerSingletonType() {
    using namespace Orvana;
    TypeBuilder<::UI::Menu::MenuControllerSingleton>("MenuControllerSingleton")
        .Base<::Utils::FixedBehaviour>()
        .Field("Controller", &::UI::Menu::MenuControllerSingleton::Controller);
}

} // namespace UI::Menu
