#pragma once
// The colour set that paints the interface now, and the colours that mark right and wrong.
#include "Utils/ColorSet.h"

#include <functional>
#include <utility>

namespace Utils {

// The current module's own colour set, or null. Tests and tools may install a source; an empty
// one restores the default. The default is given by the service layer (the data system's current
// module, through the registry) when it registers its types; until then there is no module set.
using ModuleColorSetSource = std::function<ColorSet*()>;
void SetModuleColorSetSource(ModuleColorSetSource source);
void SetDefaultModuleColorSetSource(ModuleColorSetSource source);

// The current module's set when it has one, else the theme in force; null when neither exists.
ColorSet* CurrentColorSet();

// (good, bad) of the current colour set; white when there is none.
std::pair<Orvana::Color, Orvana::Color> GetGoodBadColors();

} // namespace Utils
