/*
 * Draws a ring of round dots with a bright head that steps round clockwise as time passes. Draw()
 * fits the ring to the object's rectangle and asks Head() which dot leads; no animation state is
 * stored, so the picture follows from the clock alone.
 */
#include "Orvana/UI/Spinner.h"

#include "Orvana/Core/Runtime.h"
#include "Orvana/Core/Serialization.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "UIInternal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvana::UI {

int Spinner::Head() const {
    int n = std::max(1, Dots);
    double steps = Time::TimeAsDouble() * static_cast<double>(StepsPerSecond);
    // The remainder is taken in 64 bits before narrowing, so a large step count does not overflow
    // the int.
    return static_cast<int>(static_cast<long long>(std::floor(steps)) % n);
}

void Spinner::Draw(DrawContext& ctx) {
    Render::Rect dest = ctx.ToPixels(GetTransform().WorldRect());
    float side = std::min(dest.Width, dest.Height);
    if (side <= 2) return;
    int n = std::max(3, Dots);
    float dot = std::max(2.f, side * 0.18f);
    float ring = (side - dot) / 2;
    float cx = dest.X + dest.Width / 2, cy = dest.Y + dest.Height / 2;
    Color base = DrawColor();
    int head = Head();
    for (int i = 0; i < n; ++i) {
        // Clockwise from the top; dots behind the head fade out.
        float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        // Adding n keeps the remainder from going negative. With n = 8 and head = 2, dot 1 is 1
        // behind (alpha factor 0.875) and dot 3 is 7 behind (0.125, raised to the floor of 0.2).
        int behind = (head - i + n) % n;
        Color c = base;
        c.a *= std::max(0.2f, 1 - static_cast<float>(behind) / static_cast<float>(n));
        float x = cx + ring * std::sin(angle) - dot / 2, y = cy - ring * std::cos(angle) - dot / 2;
        detail::FillRoundedRect(ctx.renderer, {x, y, dot, dot}, dot / 2, nullptr, 0,
                                DrawContext::ToRender(c));
    }
}

void RegisterSpinnerType() {
    TypeBuilder<Spinner>("Spinner")
        .Base<Graphic>()
        .Field("Dots", &Spinner::Dots)
        .Field("StepsPerSecond", &Spinner::StepsPerSecond);
}

} // namespace Orvana::UI
