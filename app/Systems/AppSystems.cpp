#include "Systems/AppSystems.h"

#include "Systems/Data/IDataSystem.h"
#include "Systems/EditMode/IEditModeSystem.h"
#include "Systems/Performance/IPerformanceSystem.h"
#include "Systems/PlayMode/IPlayModeSystem.h"
#include "Systems/Save/ISaveSystem.h"
#include "Systems/Web/IWebSystem.h"

#include <Orvana/Core/Log.h>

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

} // namespace Orvana::Systems
