/*
 * Registers the colour set as a serializable asset, with its six colours and the reference to
 * another set that CurrentColorSet substitutes when the dark theme is in force.
 */
#include "Utils/ColorSet.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void RegisterColorSetType() {
    using namespace Orvana;
    TypeBuilder<ColorSet>("ColorSet")
        .Base<Asset>()
        .Field("PrimaryColor", &ColorSet::PrimaryColor)
        .Field("SecondaryColor", &ColorSet::SecondaryColor)
        .Field("AdditionalColor", &ColorSet::AdditionalColor)
        .Field("TextColor", &ColorSet::TextColor)
        .Field("GoodColor", &ColorSet::GoodColor)
        .Field("BadColor", &ColorSet::BadColor)
        .Field("DarkVariant", &ColorSet::DarkVariant);
}

} // namespace Utils
