/*
 * Keeps the choice between the dark and the white theme in the preferences store and resolves it
 * to a colour set. Both getters go through StoredMode, which checks the stored number, and
 * ActiveColorSet picks the getter by the override flag. Nothing is cached, so a mode written by a
 * setter is seen at the next read.
 */
#include "Utils/ColorPresetSettings.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Platform/Preferences.h>

#include <stdexcept>
#include <string>

#include <Orvana/Core/Serialization.h>

namespace Utils {

using Orvana::Platform::Preferences;

namespace {
// A stored mode that is none of the known ones (written by hand, or by another version) is
// logged and replaced by the default, rather than failing every frame that paints.
ColorPresetSettings::EColorMode StoredMode(const char* key, ColorPresetSettings::EColorMode fallback,
                                           const ColorPresetSettings* context) {
    int stored = Preferences::Shared().GetInt(key, static_cast<int>(fallback));
    // Casting an unknown int is well defined because the enum's underlying type is int; such a
    // value matches no case and drops out of the switch.
    switch (static_cast<ColorPresetSettings::EColorMode>(stored)) {
    case ColorPresetSettings::EColorMode::White:
    case ColorPresetSettings::EColorMode::Dark:
        return static_cast<ColorPresetSettings::EColorMode>(stored);
    }
    Orvana::Log::Warning("Ignoring the stored colour mode " + std::to_string(stored) + " under \"" + key +
                             "\"; using the default",
                         context);
    // Writing the default back means the warning is not repeated on each read: a stored 7 for the
    // normal mode is logged, becomes 1 (Dark), and the next read finds 1.
    Preferences::Shared().SetInt(key, static_cast<int>(fallback));
    return fallback;
}
} // namespace

ColorPresetSettings::EColorMode ColorPresetSettings::ColorMode() const {
    return StoredMode(COLOR_MODE_KEY, EColorMode::Dark, this);
}

void ColorPresetSettings::SetColorMode(EColorMode mode) {
    Preferences::Shared().SetInt(COLOR_MODE_KEY, static_cast<int>(mode));
}

ColorPresetSettings::EColorMode ColorPresetSettings::OverrideColorMode() const {
    return StoredMode(OVERRIDE_COLOR_MODE_KEY, EColorMode::White, this);
}

void ColorPresetSettings::SetOverrideColorMode(EColorMode mode) {
    Preferences::Shared().SetInt(OVERRIDE_COLOR_MODE_KEY, static_cast<int>(mode));
}

// The result may be null if the chosen theme's reference is unset, so callers check it.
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

void RegisterColorPresetSettingsType() {
    using namespace Orvana;
    // The override flag is not registered; it follows the active screens and is not part of the
    // asset's data.
    TypeBuilder<ColorPresetSettings>("ColorPresetSettings")
        .Base<Asset>()
        .Field("DarkModeSet", &ColorPresetSettings::DarkModeSet)
        .Field("WhiteModeSet", &ColorPresetSettings::WhiteModeSet);
}

} // namespace Utils
