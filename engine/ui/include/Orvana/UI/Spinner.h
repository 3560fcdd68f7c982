#pragma once
// A ring of dots whose bright spot turns: something is in progress. Draws in the graphic's colour
// (UIPalette::Accent when added by a busy button).
#include "Orvana/UI/Graphics.h"

namespace Orvana::UI {

class Spinner : public Graphic {
public:
    int Dots = 8;
    float StepsPerSecond = 10;

    // The dot drawn brightest now (turns with frame time).
    int Head() const;
    void Draw(DrawContext& ctx) override;

protected:
    // Each step shows a new picture.
    void Update() override { SetVerticesDirty(); }
};

void RegisterSpinnerType();

} // namespace Orvana::UI
