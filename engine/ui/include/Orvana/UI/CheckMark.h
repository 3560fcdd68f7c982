#pragma once
// A tick drawn in the graphic's colour, fitted to the rectangle: the mark of a check box that is
// on, and of the chosen row in a drop-down list.
#include "Orvana/UI/Graphics.h"

namespace Orvana::UI {

class CheckMark : public Graphic {
public:
    float Thickness = 0.14f; // of the shorter side

    void Draw(DrawContext& ctx) override;
};

void RegisterCheckMarkType();

} // namespace Orvana::UI
