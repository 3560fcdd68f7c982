#include "Systems/AppSystems.h"

#include "Data/Module/ModuleData.h"
#include "Systems/Data/IDataSystem.h"
#include "Systems/EditMode/IEditModeSystem.h"
#include "Systems/Performance/IPerformanceSystem.h"
#include "Systems/PlayMode/IPlayModeSystem.h"
#include "Systems/Save/ISaveSystem.h"
#include "Systems/Web/IWebSystem.h"
#include "Utils/GoodBadColors.h"

#include <Orvana/Core/Log.h>

#include <Orvana/Core/Serialization.h>

namespace Orvana::Systems {

AppSystems::AppSystems() = default;
AppSystems::~AppSystems() = default;

void AppSystems::Init() {
    // Each step reads Instance afresh: a service's Initialize may touch the registry.
    AppSystems* systems = Instance();
    if (!systems) {
        Log::Error("AppSystems could not be loaded; no application service was initialized (" +
                   Resources::LastError() + ")");
        return;
    }
    if (auto& s = systems->PerformanceSystem) s->Initialize();
    if ((systems = Instance()) && systems->WebSystem) systems->WebSystem->Initialize();
    // The data system subscribes to the web system's events, so the web system goes first.
    if ((systems = Instance()) && systems->DataSystem)
        systems->DataSystem->Initialize(systems->WebSystem.get());
    if ((systems = Instance()) && systems->EditModeSystem)
        systems->EditModeSystem->Initialize(systems->DataSystem.get());
}

namespace {
Utils::ColorSet* CurrentModuleColorSet() {
    auto* systems = AppSystems::Instance();
    if (!systems || !systems->DataSystem) return nullptr;
    auto* module = systems->DataSystem->CurrentModule();
    return module ? module->ColorPreset.Get() : nullptr;
}
} // namespace

void RegisterAppSystemsType() {
    // The registry can only load once its type is known, so colour sets follow it from here.
    Utils::SetDefaultModuleColorSetSource(&CurrentModuleColorSet);
    TypeBuilder<AppSystems>("AppSystems")
        .Base<Asset>()
        .Field("PerformanceSystem", &AppSystems::PerformanceSystem)
        .Field("DataSystem", &AppSystems::DataSystem)
        .Field("EditModeSystem", &AppSystems::EditModeSystem)
        .Field("PlayModeSystem", &AppSystems::PlayModeSystem)
        .Field("SaveSystem", &AppSystems::SaveSystem)
        .Field("Serializer", &AppSystems::Serializer)
        .Field("Deserializer", &AppSystems::Deserializer)
        .Field("WebSystem", &AppSystems::WebSystem);
}

} // namespace Orvana::Systems
