#pragma once
// Paints a widget's colour properties with one colour of the current colour set, at activation
// and every fifth frame, so theme and module changes show without notification.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/Selectables.h>

namespace Utils {

class ColorPresetSet : public Orvana::Component {
public:
    enum class EColorPreset : int {
        None = 0,
        Image = 1,
        HighlightNormal = 2,
        HighlightHighlighted = 4,
        HighlightSelected = 8,
        HighlightPressed = 16,
        HighlightActive = 32,
        SelectableNormal = 64,
        SelectableHighlighted = 128,
        SelectableSelected = 256,
        SelectablePressed = 512,
        CameraBackground = 1024,
    };
    enum class EColorFlag : int { Primary = 0, Secondary = 1, Additional = 2, Good = 3, Bad = 4, Text = 5 };

    EColorPreset ColorPreset = EColorPreset::None;
    EColorFlag ColorFlag = EColorFlag::Primary;
    float Alpha = 1;
    Orvana::Ref<Orvana::UI::HighlightTransition> _highlight;
    Orvana::Ref<Orvana::UI::Graphic> _graphic;
    Orvana::Ref<Orvana::UI::Selectable> _selectable;
    // The screen's backdrop: there is no camera, so the full-screen graphic behind everything
    // takes the clear colour.
    Orvana::Ref<Orvana::UI::Graphic> _camera;

    void SwitchColorFlag(EColorFlag colorFlag) { ColorFlag = colorFlag; }
    // Exposed for tests; runs on the five-frame cycle otherwise.
    void Adjust();

protected:
    void OnEnable() override { Adjust(); }
    void LateUpdate() override;

private:
    int frame = 0;
};

inline ColorPresetSet::EColorPreset operator|(ColorPresetSet::EColorPreset a,
                                              ColorPresetSet::EColorPreset b) {
    return static_cast<ColorPresetSet::EColorPreset>(static_cast<int>(a) | static_cast<int>(b));
}

namespace EColorPresetExtensions {
inline bool HasFlagFast(ColorPresetSet::EColorPreset value, ColorPresetSet::EColorPreset flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}
} // namespace EColorPresetExtensions

void RegisterColorPresetSetType();

} // namespace Utils
