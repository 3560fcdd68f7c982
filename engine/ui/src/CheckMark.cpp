#include "Orvana/UI/CheckMark.h"

#include "Orvana/Core/Serialization.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "UIInternal.h"

#include <algorithm>
#include <cmath>

namespace Orvana::UI {

void CheckMark::Draw(DrawContext& ctx) {
    Render::Rect dest = ctx.ToPixels(GetTransform().WorldRect());
    float side = std::min(dest.Width, dest.Height);
    if (side < 4) return;
    Render::Color color = DrawContext::ToRender(DrawColor());
    if (color.A == 0) return;
    float ox = dest.X + (dest.Width - side) / 2, oy = dest.Y + (dest.Height - side) / 2;
    // The tick's corners, in the square (y down).
    const float points[3][2] = {{0.16f, 0.52f}, {0.40f, 0.76f}, {0.86f, 0.26f}};
    float pen = std::max(1.5f, Thickness * side);
    // Round dots along the strokes: smooth edges and rounded ends without a line rasteriser.
    for (int s = 0; s < 2; ++s) {
        float x0 = ox + points[s][0] * side, y0 = oy + points[s][1] * side;
        float x1 = ox + points[s + 1][0] * side, y1 = oy + points[s + 1][1] * side;
        float length = std::hypot(x1 - x0, y1 - y0);
        int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(1.f, pen / 3))));
        for (int i = 0; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
            detail::FillRoundedRect(ctx.renderer, {x - pen / 2, y - pen / 2, pen, pen}, pen / 2, nullptr, 0,
                                    color);
        }
    }
}

void RegisterCheckMarkType() {
    TypeBuilder<CheckMark>("CheckMark").Base<Graphic>().Field("Thickness", &CheckMark::Thickness);
}

} // namespace Orvana::UI
