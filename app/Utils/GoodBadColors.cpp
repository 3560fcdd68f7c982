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
    const ModuleColorSetSource& source = Source() ? Source() : DefaultSource();
    if (ColorSet* module = source ? source() : nullptr) return module;
    ColorPresetSettings* settings = ColorPresetSettings::Instance();
    return settings ? settings->ActiveColorSet() : nullptr;
}

std::pair<Orvana::Color, Orvana::Color> GetGoodBadColors() {
    ColorSet* set = CurrentColorSet();
    if (!set) return {Orvana::Color::White(), Orvana::Color::White()};
    return {set->GoodColor, set->BadColor};
}

} // namespace Utils
