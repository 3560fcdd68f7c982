#include "Systems/Performance/LimitFPSSettings.h"

#include "Systems/AppSystems.h"
#include "Systems/Performance/IPerformanceSystem.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

namespace {
Orvana::Systems::IPerformanceSystem* Performance() {
    auto* systems = Orvana::Systems::AppSystems::Instance();
    return systems ? systems->PerformanceSystem.get() : nullptr;
}
} // namespace

void LimitFPSSettings::OnSubmit() {
    if (auto* performance = Performance()) performance->SetFPSLimit(!performance->IsLimitOn());
}

void RegisterLimitFPSSettingsType() {
    using namespace Orvana;
    TypeBuilder<LimitFPSSettings>("LimitFPSSettings")
        .Base<Component>()
        .Method("OnSubmit", &LimitFPSSettings::OnSubmit);
}

} // namespace Utils
