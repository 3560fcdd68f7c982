#include "Orvana/Render/RenderTypes.h"

#include <algorithm>

namespace Orvana::Render {

Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.X, b.X);
    const float top = std::max(a.Y, b.Y);
    const float right = std::min(a.Right(), b.Right());
    const float bottom = std::min(a.Bottom(), b.Bottom());
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

} // namespace Orvana::Render
