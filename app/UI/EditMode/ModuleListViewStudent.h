#pragma once
// The reading catalogue: a tile opens its module's preview popup over the catalogue; entering
// closes the popup first, so Back from play mode returns to the catalogue.
#include <Orvana/Core/Component.h>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::Data::Module {
class ModuleData;
}

namespace Orvana::UI::EditMode {

class ModuleListViewStudent : public Component {
public:
    Ref<::UI::Menu::MenuController> Controller;
    Ref<::UI::Menu::Menu> PlayMenu;
    Ref<::UI::Menu::MenuController> CurrentController;
    Ref<::UI::Menu::Menu> Popup;

    void ShowModule(Data::Module::ModuleData* moduleData);
    void EnterModule();
};

void RegisterModuleListViewStudentType();

} // namespace Orvana::UI::EditMode
