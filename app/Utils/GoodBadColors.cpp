/*
 * Decides which colour set is in force, from a replaceable module source and the theme settings.
 * Widgets and the good/bad pair both resolve through CurrentColorSet, so they agree.
 */
#include "Utils/GoodBadColors.h"

#include "Utils/ColorPresetSettings.h"

namespace Utils {

namespace {
ModuleColorSetSource& Source() {
    static ModuleColorSetSource source;
    return source;
}
ModuleColorSetSource& DefaultSource() {
    static ModuleColorSetSource source;
    return source;
}
} // namespace

void SetModuleColorSetSource(ModuleColorSetSource source) {
    Source() = std::move(source);
}

void SetDefaultModuleColorSetSource(ModuleColorSetSource source) {
    DefaultSource() = std::move(source);
}

ColorSet* CurrentColorSet() {
    // An installed source hides the default one completely: if it returns null, the theme is used
    // and the default source is not asked.
    const ModuleColorSetSource& source = Source() ? Source() : DefaultSource();
    ColorPresetSettings* settings = ColorPresetSettings::Instance();
    ColorSet* theme = settings ? settings->ActiveColorSet() : nullptr;
    if (ColorSet* module = source ? source() : nullptr) {
        // A module's colours follow the theme where the module has a dark variant.
        if (module->DarkVariant && settings && theme && theme == settings->DarkModeSet.Get())
            return module->DarkVariant.Get();
        return module;
    }
    return theme;
}

std::pair<Orvana::Color, Orvana::Color> GetGoodBadColors() {
    ColorSet* set = CurrentColorSet();
    // White stands in for both colours when there is neither a module set nor a theme.
    if (!set) return {Orvana::Color::White(), Orvana::Color::White()};
    return {set->GoodColor, set->BadColor};
}

} // namespace Utils
