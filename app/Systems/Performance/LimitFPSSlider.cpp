#include "Systems/Performance/LimitFPSSlider.h"

#include "Systems/AppSystems.h"
#include "Systems/Performance/IPerformanceSystem.h"
#include "Utils/IndicatorSlider.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

namespace {
Orvana::Systems::IPerformanceSystem* Performance() {
    auto* systems = Orvana::Systems::AppSystems::Instance();
    return systems ? systems->PerformanceSystem.get() : nullptr;
}
} // namespace

void LimitFPSSlider::OnEnable() {
    auto* performance = Performance();
    if (slider) slider->SetValue(performance && performance->IsLimitOn() ? 1.0f : 0.0f);
}

void LimitFPSSlider::Update() {
    auto* performance = Performance();
    GlideSlider(slider.Get(), performance && performance->IsLimitOn() ? 1.0f : 0.0f);
}

void RegisterLimitFPSSliderType() {
    using namespace Orvana;
    TypeBuilder<LimitFPSSlider>("LimitFPSSlider").Base<Component>().Field("slider", &LimitFPSSlider::slider);
}

} // namespace Utils
