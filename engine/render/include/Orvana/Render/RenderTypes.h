#pragma once
// Plain values the drawing interface takes. Coordinates are pixels of the current target,
// origin at the top left, y down.
#include <cstdint>

namespace Orvana::Render {

// Straight (not premultiplied) 8-bit RGBA.
struct Color {
    std::uint8_t R = 255;
    std::uint8_t G = 255;
    std::uint8_t B = 255;
    std::uint8_t A = 255;

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Transparent() { return {0, 0, 0, 0}; }
    friend bool operator==(const Color&, const Color&) = default;
};

struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    float Right() const { return X + Width; }
    float Bottom() const { return Y + Height; }
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The overlap of two rectangles; empty (zero size) when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Nine-slice borders, in pixels of the source image.
struct Borders {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
};

enum class EPixelFormat {
    RGBA8, // bytes R, G, B, A
    BGRA8, // bytes B, G, R, A (what video decoders hand out cheaply)
    A8,    // coverage only (glyph atlases): drawn as white with this alpha, so the tint colours it
};

enum class ETextureAccess {
    Static,    // uploaded now and then
    Streaming, // replaced every frame or so (video)
};

enum class EScaleMode { Linear, Nearest };

// Names a texture or render target of one renderer. 0 is no texture.
struct TextureHandle {
    std::uint32_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    friend bool operator==(const TextureHandle&, const TextureHandle&) = default;
};

// One textured quad of a batch: a source rectangle in texture pixels drawn into Dest.
struct TexturedQuad {
    Rect Source;
    Rect Dest;
    Color Tint = Color::White();
};

} // namespace Orvana::Render
