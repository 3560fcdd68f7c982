#pragma once
// A rectangle with rounded corners and an optional border, drawn with smoothed edges: panels,
// pills, round radio buttons (a radius of half the side) and focus rings (no fill).
#include "Orvana/UI/Graphics.h"

namespace Orvana::UI {

class RoundedBox : public Graphic {
public:
    float Radius = 0;      // canvas units; clamped to half the shorter side
    float BorderWidth = 0; // canvas units, drawn inside the rectangle
    Color BorderColor{0, 0, 0, 1};
    bool BorderFromPalette = false; // UIPalette::Border instead of BorderColor (themed controls)
    bool FillCenter = true;         // false: only the border (rings)

    void Draw(DrawContext& ctx) override;
};

void RegisterRoundedBoxType();

} // namespace Orvana::UI
