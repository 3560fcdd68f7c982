#pragma once
// An RGBA8 picture in memory: rows top to bottom, four bytes a pixel, no padding.
#include "Orvana/Render/RenderTypes.h"

#include <cstdint>
#include <vector>

namespace Orvana::Render {

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    static Image Filled(int width, int height, Color color);
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    // Outside the picture: transparent black.
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);
};

} // namespace Orvana::Render
