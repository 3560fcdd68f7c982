#include "UI/PlayMode/ModulePreviewPopupMenu.h"

#include "Data/Module/ModuleData.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::PlayMode {

namespace {
Data::Module::ModuleData* CurrentModule() {
    auto* systems = Systems::AppSystems::Instance();
    return systems && systems->DataSystem ? systems->DataSystem->CurrentModule() : nullptr;
}
} // namespace

void ModulePreviewPopupMenu::OnEnable() {
    if (Button) Button->SetActive(true);
    auto* module = CurrentModule();
    bool enabled = module && module->IsEnabled;
    if (TeacherPrompt) TeacherPrompt->SetActive(!enabled);
    if (ButtonLoc) ButtonLoc->SetTerm(enabled ? RegularOpenTerm : TeacherOpenTerm);
}

void RegisterModulePreviewPopupMenuType() {
    TypeBuilder<ModulePreviewPopupMenu>("ModulePreviewPopupMenu")
        .Base<Component>()
        .Field("Button", &ModulePreviewPopupMenu::Button)
        .Field("ButtonLoc", &ModulePreviewPopupMenu::ButtonLoc)
        .Field("TeacherOpenTerm", &ModulePreviewPopupMenu::TeacherOpenTerm)
        .Field("TeacherPrompt", &ModulePreviewPopupMenu::TeacherPrompt)
        .Field("RegularOpenTerm", &ModulePreviewPopupMenu::RegularOpenTerm);
}

} // namespace Orvana::UI::PlayMode
