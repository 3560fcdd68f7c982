#pragma once
// The editing catalogue: opening a module makes it current and shows its page list in place of
// the catalogue (Back returns to it).
#include <Orvana/Core/Component.h>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::Data::Module {
class ModuleData;
}

namespace Orvana::UI::EditMode {

class ModuleListView : public Component {
public:
    Ref<::UI::Menu::MenuController> Controller;
    Ref<::UI::Menu::Menu> EditorMenu;

    void ShowModule(Data::Module::ModuleData* moduleData);
};

void RegisterModuleListViewType();

} // namespace Orvana::UI::EditMode
