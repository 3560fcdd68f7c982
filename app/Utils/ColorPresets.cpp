// ColorPresetSet, ImagePresetSet, OverrideColorPreset, ThemeSlider, ThemeSwitch.
#include "Utils/ColorPresetSet.h"
#include "Utils/ColorPresetSettings.h"
#include "Utils/GoodBadColors.h"
#include "Utils/ImagePresetSet.h"
#include "Utils/IndicatorSlider.h"
#include "Utils/OverrideColorPreset.h"
#include "Utils/ThemePalette.h"
#include "Utils/ThemeSlider.h"
#include "Utils/ThemeSwitch.h"

#include <Orvana/Core/Runtime.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Utils {

using EColorMode = ColorPresetSettings::EColorMode;
using Orvana::Color;

// The first repaint from here comes on the fifth call; resetting the counter then keeps it from
// growing without bound.
void ColorPresetSet::LateUpdate() {
    if (++frame % 5 == 0) {
        frame = 0;
        Adjust();
    }
}

// Resolves ColorFlag to one colour of the current set, then writes it to each target that has both
// its bit in ColorPreset and a reference. Without a current set the widget keeps the colours it
// has.
void ColorPresetSet::Adjust() {
    ColorSet* set = CurrentColorSet();
    if (!set) return;
    // The kit's own parts follow the same set (a no-op unless it changed).
    ApplyPalette(*set);
    Color c;
    switch (ColorFlag) {
    case EColorFlag::Primary:
        c = set->PrimaryColor;
        break;
    case EColorFlag::Secondary:
        c = set->SecondaryColor;
        break;
    case EColorFlag::Additional:
        c = set->AdditionalColor;
        break;
    case EColorFlag::Good:
        c = set->GoodColor;
        break;
    case EColorFlag::Bad:
        c = set->BadColor;
        break;
    case EColorFlag::Text:
        c = set->TextColor;
        break;
    // A number outside the enum leaves the widget unpainted, although the palette has already been
    // applied.
    default:
        return;
    }
    // The component's Alpha replaces the alpha of the set's colour, so one set can serve opaque
    // and translucent widgets.
    c.a = Alpha;

    using EColorPresetExtensions::HasFlagFast;
    auto has = [&](EColorPreset flag) { return HasFlagFast(ColorPreset, flag); };
    if (has(EColorPreset::Image) && _graphic) _graphic->SetColor(c);
    if (has(EColorPreset::CameraBackground) && _camera) _camera->SetColor(c);
    if (_highlight) {
        if (has(EColorPreset::HighlightNormal)) _highlight->NormalColor = c;
        if (has(EColorPreset::HighlightHighlighted)) _highlight->HighlightedColor = c;
        if (has(EColorPreset::HighlightSelected)) _highlight->SelectedColor = c;
        if (has(EColorPreset::HighlightPressed)) _highlight->PressedColor = c;
        if (has(EColorPreset::HighlightActive)) _highlight->ActiveColor = c;
    }
    if (_selectable) {
        // The block is edited as a local copy and handed back whole, so states whose bit is not
        // set keep their present colours.
        Orvana::UI::ColorBlock block = _selectable->Colors();
        if (has(EColorPreset::SelectableNormal)) block.NormalColor = c;
        if (has(EColorPreset::SelectableHighlighted)) block.HighlightedColor = c;
        if (has(EColorPreset::SelectableSelected)) block.SelectedColor = c;
        if (has(EColorPreset::SelectablePressed)) block.PressedColor = c;
        _selectable->SetColors(block);
    }
}

void ImagePresetSet::LateUpdate() {
    if (++frame % 5 == 0) {
        frame = 0;
        Adjust();
    }
}

// Chooses by the normal mode alone; the override flag and the override mode play no part here.
void ImagePresetSet::Adjust() {
    ColorPresetSettings* settings = ColorPresetSettings::Instance();
    if (!Image || !settings) return;
    Orvana::UI::Sprite* wanted = nullptr;
    switch (EColorMode mode = settings->ColorMode()) {
    case EColorMode::Dark:
        wanted = DarkImage.Get();
        break;
    case EColorMode::White:
        wanted = WhiteImage.Get();
        break;
    default:
        throw std::out_of_range("colour mode " + std::to_string(static_cast<int>(mode)));
    }
    // Compares first, so the sprite is assigned only when the theme has really changed, not on
    // each fifth frame.
    if (Image->GetSprite() != wanted) Image->SetSprite(wanted);
}

// Only flips the shared flag; painted widgets pick up the override mode at their next Adjust, as
// ActiveColorSet reads the flag each time.
void OverrideColorPreset::OnEnable() {
    if (auto* settings = ColorPresetSettings::Instance()) settings->SetOverride();
}

void OverrideColorPreset::OnDisable() {
    if (auto* settings = ColorPresetSettings::Instance()) settings->SetNormal();
}

// Turns the mode into a slider position: White (0) gives |0 - 1| = 1 and Dark (1) gives |1 - 1| =
// 0.
float ThemeSlider::Target() const {
    ColorPresetSettings* settings = ColorPresetSettings::Instance();
    if (!settings) return 0;
    int mode = static_cast<int>(Override ? settings->OverrideColorMode() : settings->ColorMode());
    return static_cast<float>(std::abs(mode - 1));
}

void ThemeSlider::OnEnable() {
    // Jumps straight to the position, so the slider does not glide from a stale value when its
    // screen opens.
    if (slider) slider->SetValue(Target());
}

void ThemeSlider::Update() {
    GlideSlider(slider.Get(), Target());
}

// Writes just the preference. ThemeSlider and the painting components poll the mode, so none of
// them has to be told.
void ThemeSwitch::OnSubmit() {
    ColorPresetSettings* settings = ColorPresetSettings::Instance();
    if (!settings) return;
    if (Override)
        settings->SetOverrideColorMode(
            settings->OverrideColorMode() == EColorMode::White ? EColorMode::Dark : EColorMode::White);
    else
        settings->SetColorMode(settings->ColorMode() == EColorMode::White ? EColorMode::Dark
                                                                          : EColorMode::White);
}

void GlideSlider(Orvana::UI::Slider* slider, float target) {
    if (!slider) return;
    // Moves a share of the remaining distance that grows with frame time: at 0.02 s the share is
    // 0.36, so a glide from 0 to 1 goes to 0.36, then 0.59. The cap at 1 stops frames longer than
    // 1/18 s from overshooting the target.
    float t = std::min(1.0f, 18.0f * Orvana::Time::DeltaTime());
    float v = slider->Value();
    slider->SetValue(v + (target - v) * t);
}

} // namespace Utils
