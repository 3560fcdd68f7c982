#pragma once
// Indicator of the frame-rate cap: glides to 1 when on, 0 when off. Display only.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Selectables.h>

namespace Utils {

class LimitFPSSlider : public Orvana::Component {
public:
    Orvana::Ref<Orvana::UI::Slider> slider;

protected:
    void OnEnable() override;
    void Update() override;
};

void RegisterLimitFPSSliderType();

} // namespace Utils
