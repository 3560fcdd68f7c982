#pragma once
// A slider that glides to the stored theme: 1 for white, 0 for dark.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Selectables.h>

namespace Utils {

class ThemeSlider : public Orvana::Component {
public:
    bool Override = false;
    Orvana::Ref<Orvana::UI::Slider> slider;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float Target() const;
};

void RegisterThemeSliderType();

} // namespace Utils
