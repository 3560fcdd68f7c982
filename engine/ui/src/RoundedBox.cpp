/*
 * Draws boxes with rounded corners out of plain axis-aligned rectangles, working row by row and
 * scaling alpha by how much of an edge pixel is covered. RoundedBox::Draw turns the world
 * rectangle into pixels, then calls FillRoundedRect for the border as a ring and again for the
 * centre. FillRoundedRect asks RowSpan where the outer shape and the hole begin and end on a row.
 */
#include "Orvana/UI/RoundedBox.h"

#include "Orvana/Core/Serialization.h"
#include "Orvana/Render/Renderer.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "Orvana/UI/UIPalette.h"
#include "UIInternal.h"

#include <algorithm>
#include <cmath>

namespace Orvana::UI {

namespace detail {

namespace {
// The horizontal extent of a rounded rectangle on the horizontal line at y.
bool RowSpan(const Render::Rect& r, float radius, float y, float& left, float& right) {
    if (r.IsEmpty() || y < r.Y || y > r.Bottom()) return false;
    float d = 0;
    if (y < r.Y + radius)
        d = r.Y + radius - y;
    else if (y > r.Bottom() - radius)
        d = y - (r.Bottom() - radius);
    // d is how far y lies inside a corner band, and the circle equation gives the inset. With
    // radius 10 and y 4 below the top, d is 6 and the inset is 10 - sqrt(100 - 36) = 2.
    float inset = d > 0 ? radius - std::sqrt(std::max(0.f, radius * radius - d * d)) : 0;
    left = r.X + inset;
    right = r.Right() - inset;
    return right > left;
}

} // namespace

void FillRoundedRect(Render::Renderer& out, const Render::Rect& outer, float outerRadius,
                     const Render::Rect* inner, float innerRadius, Render::Color color) {
    if (outer.IsEmpty() || color.A == 0) return;
    // Beyond half the shorter side the corner bands would overlap.
    outerRadius = std::clamp(outerRadius, 0.f, std::min(outer.Width, outer.Height) / 2);
    innerRadius = inner ? std::clamp(innerRadius, 0.f, std::min(inner->Width, inner->Height) / 2) : 0;
    struct Row {
        float coverage = 0, l = 0, r = 0, il = 0, ir = 0;
        bool hole = false;
        bool operator==(const Row&) const = default;
    };
    auto rowAt = [&](int row, Row& out) {
        float top = static_cast<float>(row), y = top + 0.5f;
        // The share of this pixel row the shape covers vertically: a top edge at 2.25 gives row 2
        // a coverage of 0.75.
        out.coverage = std::min(top + 1, outer.Bottom()) - std::max(top, outer.Y);
        // The centre of a partly covered first or last row can fall outside the shape; without the
        // clamp RowSpan would reject that row.
        if (!RowSpan(outer, outerRadius, std::clamp(y, outer.Y, outer.Bottom()), out.l, out.r)) return false;
        out.hole =
            inner && y > inner->Y && y < inner->Bottom() && RowSpan(*inner, innerRadius, y, out.il, out.ir);
        // RowSpan may have written these before failing, or they may remain from the previous row;
        // leftovers would stop equal rows from merging.
        if (!out.hole) out.il = out.ir = 0;
        return true;
    };
    int y0 = static_cast<int>(std::floor(outer.Y)), y1 = static_cast<int>(std::ceil(outer.Bottom()));
    for (int row = y0; row < y1;) {
        Row shape;
        if (!rowAt(row, shape)) {
            ++row;
            continue;
        }
        // Rows of the same shape (the straight sides) go out as one block each.
        int end = row + 1;
        for (Row next; end < y1 && rowAt(end, next) && next == shape;)
            ++end;
        float top = static_cast<float>(row), h = static_cast<float>(end - row);
        auto piece = [&](float s, float e) {
            if (e <= s) return;
            auto with = [&](float cov) {
                Render::Color k = color;
                k.A = static_cast<std::uint8_t>(
                    std::lround(color.A * std::clamp(cov * shape.coverage, 0.f, 1.f)));
                return k;
            };
            // Splits the span at pixel borders. From 2.25 to 5.5, pixel 2 gets 0.75, pixels 3 and
            // 4 are full and pixel 5 gets 0.5.
            float fs = std::floor(s), fe = std::floor(e);
            if (fs == fe) {
                out.DrawRect({fs, top, 1, h}, with(e - s));
                return;
            }
            out.DrawRect({fs, top, 1, h}, with(fs + 1 - s));
            if (fe > fs + 1) out.DrawRect({fs + 1, top, fe - fs - 1, h}, with(1));
            if (e > fe) out.DrawRect({fe, top, 1, h}, with(e - fe));
        };
        if (shape.hole) {
            // The max and min keep a hole that is wider than the outer span from producing pieces
            // outside it.
            piece(shape.l, std::max(shape.l, shape.il));
            piece(std::min(shape.r, shape.ir), shape.r);
        } else {
            piece(shape.l, shape.r);
        }
        row = end;
    }
}

} // namespace detail

void RoundedBox::Draw(DrawContext& ctx) {
    Render::Rect dest = ctx.ToPixels(GetTransform().WorldRect());
    float radius = Radius * ctx.scale, border = BorderWidth * ctx.scale;
    Color tint = TintColor();
    Render::Color fill = DrawContext::ToRender(DrawColor());
    Render::Color edge =
        DrawContext::ToRender((BorderFromPalette ? UIPalette::Current().Border : BorderColor) * tint);
    Render::Rect inner{dest.X + border, dest.Y + border, dest.Width - 2 * border, dest.Height - 2 * border};
    float innerRadius = std::max(0.f, radius - border);
    // A border that uses up the whole box leaves no inner rectangle, so the ring becomes a solid
    // shape and the centre fill below returns at once.
    if (border > 0 && edge.A > 0)
        detail::FillRoundedRect(ctx.renderer, dest, radius, inner.IsEmpty() ? nullptr : &inner, innerRadius,
                                edge);
    if (FillCenter) {
        const Render::Rect& body = border > 0 ? inner : dest;
        detail::FillRoundedRect(ctx.renderer, body, border > 0 ? innerRadius : radius, nullptr, 0, fill);
    }
}

void RegisterRoundedBoxType() {
    TypeBuilder<RoundedBox>("RoundedBox")
        .Base<Graphic>()
        .Field("Radius", &RoundedBox::Radius)
        .Field("BorderWidth", &RoundedBox::BorderWidth)
        .Field("BorderColor", &RoundedBox::BorderColor)
        .Field("BorderFromPalette", &RoundedBox::BorderFromPalette)
        .Field("FillCenter", &RoundedBox::FillCenter);
}

} // namespace Orvana::UI
