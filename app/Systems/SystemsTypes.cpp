#include "Systems/SystemsTypes.h"

#include "Systems/AppSystems.h"
#include "Systems/Data/DataSystem.h"
#include "Systems/EditMode/EditModeSystem.h"
#include "Systems/Performance/LimitFPSSettings.h"
#include "Systems/Performance/LimitFPSSlider.h"
#include "Systems/Performance/PerformanceSystem.h"
#include "Systems/PlayMode/PlayModeSystem.h"
#include "Systems/Save/SaveSystem.h"
#include "Systems/Web/GetGroupsOnActivate.h"
#include "Systems/Web/GetModificationsOnActivate.h"
#include "Systems/Web/PlayFabWebSystem.h"

namespace Orvana::App {

// One line per class, bases first.
void RegisterSystemsTypes() {
    Orvana::Systems::RegisterAppSystemsType();
    Orvana::Systems::PlayMode::RegisterPlayModeSystemType();
    Orvana::Systems::Save::RegisterSaveSystemType();
    Orvana::Systems::Web::RegisterPlayFabWebSystemType();
    Orvana::Systems::Web::RegisterGetGroupsOnActivateType();
    Orvana::Systems::Web::RegisterGetModificationsOnActivateType();
    Orvana::Systems::Data::RegisterDataSystemType();
    Orvana::Systems::EditMode::RegisterEditModeSystemType();
    Orvana::Systems::Performance::RegisterPerformanceSystemType();
    ::Utils::RegisterLimitFPSSettingsType();
    ::Utils::RegisterLimitFPSSliderType();
}

} // namespace Orvana::App
