/*
 * Opens a module from the editing catalogue by making it current in the data system and then
 * switching menus.
 */
#include "UI/EditMode/ModuleListView.h"
#include "UI/Menu/Menu.h"

#include "Systems/Data/IDataSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::EditMode {

void ModuleListView::ShowModule(Data::Module::ModuleData* moduleData) {
    // The current module is set before the switch, so the page list can already find it when it is
    // shown.
    if (auto* data = Accounts::Data()) data->SetCurrentModule(moduleData);
    if (Controller) Controller->SwitchTo(EditorMenu.Get(), false);
}

void RegisterModuleListViewType() {
    using T = ModuleListView;
    TypeBuilder<T>("ModuleListView")
        .Base<Component>()
        .Field("Controller", &T::Controller)
        .Field("EditorMenu", &T::EditorMenu);
}

} // namespace Orvana::UI::EditMode
