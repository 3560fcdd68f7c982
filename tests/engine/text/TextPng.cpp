#include "TextPng.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace Orvana::Text::Testing {

namespace {
void Blend(Image& image, int x, int y, const TextColor& c, float coverage) {
    if (x < 0 || y < 0 || x >= image.Width || y >= image.Height) return;
    const float a = std::clamp(c.A * coverage, 0.0f, 1.0f);
    uint8_t* p = &image.Rgba[(size_t(y) * image.Width + x) * 4];
    const float src[3] = {c.R, c.G, c.B};
    for (int k = 0; k < 3; ++k)
        p[k] = uint8_t(std::lround(src[k] * 255.0f * a + float(p[k]) * (1.0f - a)));
    p[3] = 255;
}

void FillRect(Image& image, const Rect& r, const TextColor& c) {
    for (int y = int(std::floor(r.Y)); y < int(std::ceil(r.Bottom())); ++y)
        for (int x = int(std::floor(r.X)); x < int(std::ceil(r.Right())); ++x)
            Blend(image, x, y, c, 1.0f);
}
} // namespace

Image MakeImage(int width, int height, uint32_t background) {
    Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    for (size_t i = 0; i < size_t(width) * height; ++i) {
        image.Rgba[i * 4 + 0] = uint8_t(background >> 24);
        image.Rgba[i * 4 + 1] = uint8_t(background >> 16);
        image.Rgba[i * 4 + 2] = uint8_t(background >> 8);
        image.Rgba[i * 4 + 3] = uint8_t(background);
    }
    return image;
}

void Paint(Image& image, const TextLayout& layout, const GlyphAtlas& atlas, float ox, float oy) {
    for (const SpriteQuad& s : layout.Sprites) {
        Rect r = s.Dest;
        r.X += ox;
        r.Y += oy;
        FillRect(image, r, s.Tint.value_or(TextColor{0.6f, 0.6f, 0.6f, 1.0f}));
    }
    for (const GlyphQuad& g : layout.Glyphs) {
        const AtlasPage& page = atlas.Page(g.Page);
        for (int y = 0; y < int(g.Source.Height); ++y)
            for (int x = 0; x < int(g.Source.Width); ++x) {
                const uint8_t cov = page.Pixels[size_t(g.Source.Y + y) * page.Width + size_t(g.Source.X + x)];
                if (cov)
                    Blend(image, int(g.Dest.X + ox) + x, int(g.Dest.Y + oy) + y, g.Color,
                          float(cov) / 255.0f);
            }
    }
    for (const StrikeLine& s : layout.Strikes) {
        Rect r = s.Bounds;
        r.X += ox;
        r.Y += oy;
        FillRect(image, r, s.Color);
    }
}

bool WritePng(const Image& image, const std::string& path) {
    return stbi_write_png(path.c_str(), image.Width, image.Height, 4, image.Rgba.data(), image.Width * 4) !=
           0;
}

} // namespace Orvana::Text::Testing
