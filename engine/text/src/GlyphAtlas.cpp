#include "Orvana/Text/GlyphAtlas.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace Orvana::Text {

namespace {
constexpr int PADDING = 1; // keeps bilinear sampling from bleeding into a neighbour

IntRect Union(const IntRect& a, const IntRect& b) {
    if (a.Empty()) return b;
    const int x0 = std::min(a.X, b.X), y0 = std::min(a.Y, b.Y);
    const int x1 = std::max(a.X + a.Width, b.X + b.Width), y1 = std::max(a.Y + a.Height, b.Y + b.Height);
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

GlyphAtlas::GlyphAtlas(int pageSize) : _pageSize(std::max(64, pageSize)) {}

const AtlasGlyph* GlyphAtlas::Find(Key key) const {
    const auto it = _glyphs.find(key);
    return it == _glyphs.end() ? nullptr : &it->second;
}

void GlyphAtlas::OpenPage() {
    auto page = std::make_unique<AtlasPage>();
    page->Width = page->Height = _pageSize;
    page->Pixels.assign(size_t(_pageSize) * _pageSize, 0);
    page->Version = 1;
    _pages.push_back(std::move(page));
    _shelves.emplace_back();
}

// Shelf packing: glyphs of one size have similar heights, so rows waste little.
bool GlyphAtlas::Place(int width, int height, uint32_t& page, int& x, int& y) {
    const int w = width + PADDING, h = height + PADDING;
    if (w > _pageSize || h > _pageSize) return false;
    auto tryPage = [&](size_t p) {
        auto& shelves = _shelves[p];
        Shelf* best = nullptr;
        for (Shelf& s : shelves)
            if (s.Height >= h && s.Height <= h + h / 2 + 2 && s.X + w <= _pageSize &&
                (!best || s.Height < best->Height))
                best = &s;
        if (!best) {
            const int top = shelves.empty() ? 0 : shelves.back().Y + shelves.back().Height;
            if (top + h > _pageSize) return false;
            shelves.push_back({top, h, 0});
            best = &shelves.back();
        }
        page = static_cast<uint32_t>(p);
        x = best->X;
        y = best->Y;
        best->X += w;
        return true;
    };
    // Only the last page is open for new shelves; earlier ones still fill their existing shelves.
    for (size_t p = 0; p < _pages.size(); ++p)
        if (tryPage(p)) return true;
    OpenPage();
    return tryPage(_pages.size() - 1);
}

const AtlasGlyph& GlyphAtlas::Insert(Key key, int width, int height, const uint8_t* pixels, int pitch,
                                     int bearingX, int bearingY) {
    AtlasGlyph glyph;
    glyph.BearingX = bearingX;
    glyph.BearingY = bearingY;
    uint32_t page = 0;
    int x = 0, y = 0;
    if (width > 0 && height > 0 && pixels && Place(width, height, page, x, y)) {
        AtlasPage& p = *_pages[page];
        for (int row = 0; row < height; ++row)
            std::memcpy(&p.Pixels[size_t(y + row) * p.Width + x], pixels + ptrdiff_t(row) * pitch,
                        size_t(width));
        glyph.Page = page;
        glyph.Source = {x, y, width, height};
        p.DirtyRect = Union(p.DirtyRect, glyph.Source);
        ++p.Version;
    }
    return _glyphs.insert_or_assign(key, glyph).first->second;
}

void GlyphAtlas::Clear() {
    _pages.clear();
    _shelves.clear();
    _glyphs.clear();
    ++_generation;
}

} // namespace Orvana::Text
