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
};

void RegisterColorSetType();

} // namespace Utils
