#pragma once
// The registry of application services: one slot per service, filled from the "AppSystems"
// asset (each slot records its concrete class and configured values). Everything reaches the
// services as AppSystems::Instance()->Slot; a slot may be empty. The asset owns the services
// for the whole run.
#include "Systems/IDataDeserializer.h"
#include "Systems/IDataSerializer.h"
#include "Utils/SingletonDataAsset.h"

#include <memory>

namespace Orvana::Systems {

class IPerformanceSystem;
class IDataSystem;
class IEditModeSystem;
class IPlayModeSystem;
class ISaveSystem;
class IWebSystem;

class AppSystems final : public Utils::SingletonDataAsset<AppSystems> {
public:
    AppSystems();
    ~AppSystems() override;

    std::unique_ptr<IPerformanceSystem> PerformanceSystem;
    std::unique_ptr<IDataSystem> DataSystem;
    std::unique_ptr<IEditModeSystem> EditModeSystem;
    std::unique_ptr<IPlayModeSystem> PlayModeSystem;
    std::unique_ptr<ISaveSystem> SaveSystem;
    std::unique_ptr<IDataSerializer> Serializer;
    std::unique_ptr<IDataDeserializer> Deserializer;
    std::unique_ptr<IWebSystem> WebSystem;

    // Start-up hook: initialises performance, web, data (given web) and edit mode, in that
    // order, skipping empty slots. Logs an error and initialises nothing if the asset cannot
    // be loaded.
    static void Init();
};

void RegisterAppSystemsType();

} // namespace Orvana::Systems
