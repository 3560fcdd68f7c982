#pragma once
#include "Orvana/Render/RenderTypes.h"

#include <string_view>

namespace Orvana::Math {

// Display style sets big operators large with limits above and below and fractions full size;
// text style keeps them to the height of a line.
enum class EMathStyle { Display, Text };

struct FormulaOptions {
    float PixelsPerEm = 40;
    EMathStyle Style = EMathStyle::Display;
    Render::Color Color = Render::Color::Black();
    Render::Color ErrorColor = {204, 0, 0, 255}; // a source that does not parse is drawn in it
    std::string_view Name;                       // names the formula in the log ("" uses its source)
};

} // namespace Orvana::Math
