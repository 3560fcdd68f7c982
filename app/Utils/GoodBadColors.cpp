#include "Utils/GoodBadColors.h"

#include "Data/Module/ModuleData.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "Utils/ColorPresetSettings.h"

namespace Utils {

namespace {
ModuleColorSetSource& Source() {
    static ModuleColorSetSource source;
    return source;
}
} // namespace

void SetModuleColorSetSource(ModuleColorSetSource source) {
    Source() = std::move(source);
}

ColorSet* ModuleColorSetFromRegistry() {
    auto* systems = Orvana::Systems::AppSystems::Instance();
    if (!systems || !systems->DataSystem) return nullptr;
    auto* module = systems->DataSystem->CurrentModule();
    return module ? module->ColorPreset.Get() : nullptr;
}

ColorSet* CurrentColorSet() {
    if (ColorSet* module = Source() ? Source()() : ModuleColorSetFromRegistry()) return module;
    ColorPresetSettings* settings = ColorPresetSettings::Instance();
    return settings ? settings->ActiveColorSet() : nullptr;
}

std::pair<Orvana::Color, Orvana::Color> GetGoodBadColors() {
    ColorSet* set = CurrentColorSet();
    if (!set) return {Orvana::Color::White(), Orvana::Color::White()};
    return {set->GoodColor, set->BadColor};
}

} // namespace Utils
