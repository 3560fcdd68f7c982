#pragma once
// The two themes and the stored choices between them. The normal mode is in force unless some
// active screen carries an OverrideColorPreset; both modes live in the preferences store and are
// read afresh on every access.
#include "Utils/ColorSet.h"
#include "Utils/SingletonDataAsset.h"

namespace Utils {

class ColorPresetSettings final : public SingletonDataAsset<ColorPresetSettings> {
public:
    enum class EColorMode { White = 0, Dark = 1 };

    static constexpr const char* COLOR_MODE_KEY = "CurrentColorMode";
    static constexpr const char* OVERRIDE_COLOR_MODE_KEY = "CurrentOverrideColorMode";

    Orvana::Ref<ColorSet> DarkModeSet;
    Orvana::Ref<ColorSet> WhiteModeSet;

    // Default Dark.
    EColorMode ColorMode() const;
    void SetColorMode(EColorMode mode);
    // Default White.
    EColorMode OverrideColorMode() const;
    void SetOverrideColorMode(EColorMode mode);

    // The theme in force. Throws std::out_of_range for a stored mode other than 0 or 1.
    ColorSet* ActiveColorSet() const;
    bool IsOverride() const { return isOverride; }

    void SetNormal() { isOverride = false; }
    void SetOverride() { isOverride = true; }

private:
    bool isOverride = false;
};

void RegisterColorPresetSettingsType();

} // namespace Utils
