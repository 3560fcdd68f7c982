#pragma once
// Glyph bitmaps packed into pages of 8-bit coverage (A8). A renderer keeps one texture per page,
// uploads a page it has not seen whole, and afterwards re-uploads only the DirtyRect of a page whose
// Version has moved, then calls ClearDirty(). Pages are added as needed and never evicted one by one:
// Clear() drops them all and moves Generation() on.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Orvana::Text {

struct IntRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool Empty() const { return Width <= 0 || Height <= 0; }
    friend bool operator==(const IntRect&, const IntRect&) = default;
};

struct AtlasPage {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Pixels; // Width * Height coverage values, row by row
    uint64_t Version = 0;        // bumped whenever Pixels change
    IntRect DirtyRect;           // changed since the last ClearDirty(); empty when clean

    bool IsDirty() const { return !DirtyRect.Empty(); }
    void ClearDirty() { DirtyRect = {}; }
};

// Where a glyph's bitmap lives and how it sits on the pen position.
struct AtlasGlyph {
    uint32_t Page = 0;
    IntRect Source;   // in the page; empty for blank glyphs such as spaces
    int BearingX = 0; // from the pen position to the bitmap's left edge
    int BearingY = 0; // from the baseline up to the bitmap's top edge
};

class GlyphAtlas {
public:
    // Key of a glyph: the sized face it was rasterised from and its glyph id in that face.
    struct Key {
        uint32_t SizedFace = 0;
        uint32_t Glyph = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    explicit GlyphAtlas(int pageSize = 1024);

    const AtlasGlyph* Find(Key key) const;
    // Copies a coverage bitmap in; a new page is opened when the current one is full. A bitmap
    // larger than a page is stored as blank.
    const AtlasGlyph& Insert(Key key, int width, int height, const uint8_t* pixels, int pitch, int bearingX,
                             int bearingY);

    size_t PageCount() const { return _pages.size(); }
    const AtlasPage& Page(size_t i) const { return *_pages[i]; }
    AtlasPage& Page(size_t i) { return *_pages[i]; }
    size_t GlyphCount() const { return _glyphs.size(); }
    int PageSize() const { return _pageSize; }
    uint64_t Generation() const { return _generation; }
    // Drops every glyph and page; layouts made before are stale afterwards.
    void Clear();

private:
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept {
            return std::hash<uint64_t>()((uint64_t(k.SizedFace) << 32) | k.Glyph);
        }
    };
    struct Shelf {
        int Y = 0, Height = 0, X = 0;
    };
    bool Place(int width, int height, uint32_t& page, int& x, int& y);
    void OpenPage();

    int _pageSize;
    uint64_t _generation = 1;
    std::vector<std::unique_ptr<AtlasPage>> _pages;
    std::vector<std::vector<Shelf>> _shelves; // per page
    std::unordered_map<Key, AtlasGlyph, KeyHash> _glyphs;
};

} // namespace Orvana::Text
