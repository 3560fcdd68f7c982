#pragma once
// Six colours that paint widgets: a module's own set, and each theme.
#include <Orvana/Core/Asset.h>
#include <Orvana/Core/Math.h>

namespace Utils {

class ColorSet final : public Orvana::Asset {
public:
    Orvana::Color PrimaryColor;
    Orvana::Color SecondaryColor;
    Orvana::Color AdditionalColor;
    Orvana::Color TextColor;
    Orvana::Color GoodColor;
    Orvana::Color BadColor;
    // A module's colours for the dark theme; without it the set is used in both themes.
    Orvana::Ref<ColorSet> DarkVariant;
};

void RegisterColorSetType();

} // namespace Utils
