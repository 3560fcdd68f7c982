#include "AppTypes.h"

#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "Systems/EditMode/IEditModeSystem.h"
#include "Systems/Performance/IPerformanceSystem.h"
#include "Systems/PlayMode/PlayModeSystem.h"
#include "Systems/Save/SaveSystem.h"
#include "Systems/Web/IWebSystem.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::App {

void RegisterSystemsTypes() {
    using namespace Orvana::Systems;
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
    TypeBuilder<PlayMode::PlayModeSystem>("PlayModeSystem");
    RegisterEnum<Save::SaveSystem::ApplicationPath>(
        {{"DataPath", 0}, {"PersistentDataPath", 1}, {"StreamingAssetsPath", 2}});
    TypeBuilder<Save::SaveSystem>("SaveSystem").Field("SavePath", &Save::SaveSystem::SavePath);
}

} // namespace Orvana::App
