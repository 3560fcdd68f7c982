#pragma once
// Indicator of full-screen mode: glides to 1 in full screen, 0 in a window. Display only.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Selectables.h>

namespace Utils {

class DisplaySlider : public Orvana::Component {
public:
    Orvana::Ref<Orvana::UI::Slider> slider;

protected:
    void OnEnable() override;
    void Update() override;
};

void RegisterDisplaySliderType();

} // namespace Utils
