/*
 * Answers questions about a finished layout: where a caret stands, which text index lies nearest a
 * point, which rectangles cover a selection and which link is hit. The queries change nothing and
 * read the Chars, Lines and Links that the layout engine filled in. Indices are offsets into the
 * source text, and the caret search needs Chars in ascending Index order.
 */
#include "Orvana/Text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Orvana::Text {

TextLayout::Caret TextLayout::CaretAt(uint32_t index) const {
    if (Chars.empty()) return {Lines.empty() ? 0.0f : Lines.front().X, 0};
    // An index that has no box of its own takes the next character that has one: with boxes at 0,
    // 3 and 4, index 1 gives the caret before 3.
    const auto it = std::lower_bound(Chars.begin(), Chars.end(), index,
                                     [](const CharBox& c, uint32_t v) { return c.Index < v; });
    if (it != Chars.end()) {
        // Before a character: its leading edge.
        return {it->RightToLeft ? it->Right : it->Left, it->Line};
    }
    // After the last character: its trailing edge, or the start of the empty line after a break.
    const CharBox& last = Chars.back();
    if (last.Line + 1 < Lines.size()) {
        const LineInfo& line = Lines[last.Line + 1];
        return {line.RightToLeft ? line.X + line.Width : line.X, last.Line + 1};
    }
    return {last.RightToLeft ? last.Left : last.Right, last.Line};
}

uint32_t TextLayout::IndexAtPoint(float x, float y) const {
    if (Lines.empty() || Chars.empty()) return 0;
    uint32_t line = 0;
    while (line + 1 < Lines.size() && y >= Lines[line + 1].Top)
        ++line;
    uint32_t best = SourceSize;
    float bestDistance = INFINITY;
    auto consider = [&](uint32_t index, float cx) {
        const float d = std::abs(cx - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = index;
        }
    };
    bool any = false;
    for (size_t i = 0; i < Chars.size(); ++i) {
        const CharBox& c = Chars[i];
        if (c.Line != line) continue;
        any = true;
        consider(c.Index, c.RightToLeft ? c.Right : c.Left);
        // The position after this character is only on this line if the line goes on or ends here.
        const bool lastOfText = i + 1 == Chars.size();
        const bool nextOnLine = !lastOfText && Chars[i + 1].Line == line;
        if (nextOnLine || lastOfText)
            consider(lastOfText ? SourceSize : Chars[i + 1].Index, c.RightToLeft ? c.Left : c.Right);
    }
    if (!any) // an empty line after a trailing break
        return SourceSize;
    return best;
}

std::vector<Rect> TextLayout::SelectionRects(uint32_t begin, uint32_t end) const {
    std::vector<Rect> rects;
    if (begin > end) std::swap(begin, end);
    for (const CharBox& c : Chars) {
        // The range is half-open, and zero-width boxes such as those of break characters give no
        // rectangle.
        if (c.Index < begin || c.Index >= end || c.Right <= c.Left) continue;
        const LineInfo& line = Lines[c.Line];
        const Rect r{c.Left, line.Top, c.Right - c.Left, line.Height};
        if (!rects.empty()) {
            Rect& last = rects.back();
            if (last.Y == r.Y && std::abs(last.Right() - r.X) < 0.5f) {
                last.Width = r.Right() - last.X;
                continue;
            }
            // Boxes come in text order, so right-to-left text grows leftwards: a box from 14 to 18
            // after one from 18 to 22 gives one rectangle from 14 to 22.
            if (last.Y == r.Y && std::abs(r.Right() - last.X) < 0.5f) {
                last.Width = last.Right() - r.X;
                last.X = r.X;
                continue;
            }
        }
        rects.push_back(r);
    }
    return rects;
}

int TextLayout::LinkAt(float x, float y) const {
    for (const LinkBox& b : Links)
        if (x >= b.Bounds.X && x < b.Bounds.Right() && y >= b.Bounds.Y && y < b.Bounds.Bottom())
            return b.Link;
    return -1;
}

} // namespace Orvana::Text
