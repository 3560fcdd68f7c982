/*
 * Takes the reader from a catalogue tile to the preview popup and on to play mode, using one menu
 * controller for the popup and another for the play menu.
 */
#include "UI/EditMode/ModuleListViewStudent.h"
#include "UI/Menu/Menu.h"

#include "Systems/Data/IDataSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::EditMode {

void ModuleListViewStudent::ShowModule(Data::Module::ModuleData* moduleData) {
    if (auto* data = Accounts::Data()) data->SetCurrentModule(moduleData);
    if (CurrentController) CurrentController->PopupTo(Popup.Get());
}

// Takes no module: it relies on ShowModule having made the chosen one current before the popup
// opened.
void ModuleListViewStudent::EnterModule() {
    if (CurrentController) CurrentController->Back();
    if (Controller) Controller->SwitchTo(PlayMenu.Get(), false);
}

void RegisterModuleListViewStudentType() {
    using T = ModuleListViewStudent;
    TypeBuilder<T>("ModuleListViewStudent")
        .Base<Component>()
        .Field("Controller", &T::Controller)
        .Field("PlayMenu", &T::PlayMenu)
        .Field("CurrentController", &T::CurrentController)
        .Field("Popup", &T::Popup)
        .Method("EnterModule", &T::EnterModule);
}

} // namespace Orvana::UI::EditMode
