#include "UI/PlayMode/TitleBarText.h"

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

void TitleBarText::OnEnable() {
    if (!Title) return;
    Title->GetSceneObject()->SetActive(true);
    if (auto* module = CurrentModule()) Title->SetTerm(module->Title);
}

void RegisterTitleBarTextType() {
    TypeBuilder<TitleBarText>("TitleBarText").Base<Component>().Field("Title", &TitleBarText::Title);
}

} // namespace Orvana::UI::PlayMode
