#pragma once
// Test helper: paints a TextLayout over a background into an RGBA image and writes it as PNG, so a
// developer can look at what the layout produced.

#include "Orvana/Text/GlyphAtlas.h"
#include "Orvana/Text/TextLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvana::Text::Testing {

struct Image {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgba;
};

// Sprites are drawn as solid squares (tint colour, or grey when untinted); the label's rectangle
// starts at (originX, originY).
void Paint(Image& image, const TextLayout& layout, const GlyphAtlas& atlas, float originX = 0,
           float originY = 0);
Image MakeImage(int width, int height, uint32_t backgroundRgba = 0xFFFFFFFF);
bool WritePng(const Image& image, const std::string& path);

} // namespace Orvana::Text::Testing
