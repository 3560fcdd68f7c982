#include "Utils/ColorPresetSettings.h"

#include <Orvana/Platform/Preferences.h>

#include <stdexcept>
#include <string>

#include <Orvana/Core/Serialization.h>

namespace Utils {

using Orvana::Platform::Preferences;

ColorPresetSettings::EColorMode ColorPresetSettings::ColorMode() const {
    return static_cast<EColorMode>(
        Preferences::Shared().GetInt(COLOR_MODE_KEY, static_cast<int>(EColorMode::Dark)));
}

void ColorPresetSettings::SetColorMode(EColorMode mode) {
    Preferences::Shared().SetInt(COLOR_MODE_KEY, static_cast<int>(mode));
}

ColorPresetSettings::EColorMode ColorPresetSettings::OverrideColorMode() const {
    return static_cast<EColorMode>(
        Preferences::Shared().GetInt(OVERRIDE_COLOR_MODE_KEY, static_cast<int>(EColorMode::White)));
}

void ColorPresetSettings::SetOverrideColorMode(EColorMode mode) {
    Preferences::Shared().SetInt(OVERRIDE_COLOR_MODE_KEY, static_cast<int>(mode));
}

ColorSet* ColorPresetSettings::ActiveColorSet() const {
    EColorMode mode = isOverride ? OverrideColorMode() : ColorMode();
    switch (mode) {
    case EColorMode::Dark:
        return DarkModeSet.Get();
    case EColorMode::White:
        return WhiteModeSet.Get();
    }
    throw std::out_of_range("colour mode " + std::to_string(static_cast<int>(mode)));
}

} // namespace Utils

namespace Utils {

void RegisterColorPresetSettingsType() {
    using namespace Orvana;
    TypeBuilder<ColorPresetSettings>("ColorPresetSettings")
        .Base<Asset>()
        .Field("DarkModeSet", &ColorPresetSettings::DarkModeSet)
        .Field("WhiteModeSet", &ColorPresetSettings::WhiteModeSet);
}

} // namespace Utils
