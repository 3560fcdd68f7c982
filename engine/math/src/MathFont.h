#pragma once
// One OpenType MATH font: its constants, glyph metrics, size variants and assemblies (through
// HarfBuzz, cached), and glyph bitmaps at any size (through FreeType). All metrics are in font
// units; callers scale them.
#include <hb-ot.h>
#include <hb.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvana::Math {

struct GlyphMetrics {
    float Advance = 0;
    float XMin = 0, XMax = 0, YMin = 0, YMax = 0; // ink, y up
    float Italic = 0;
    float TopAccent = 0;
};

// A glyph of a stretched delimiter, accent or operator, and where it goes along the stretch.
struct StretchPart {
    uint32_t Glyph = 0;
    float Offset = 0;
};

struct GlyphBitmap {
    int Width = 0, Height = 0, Pitch = 0, Left = 0, Top = 0;
    const uint8_t* Pixels = nullptr; // valid until the next Rasterise
};

class MathFont {
public:
    MathFont() = default;
    ~MathFont();
    MathFont(const MathFont&) = delete;
    MathFont& operator=(const MathFont&) = delete;

    bool Load(const std::filesystem::path& file, std::string& error);
    bool Loaded() const { return _hbFont != nullptr; }

    float UnitsPerEm() const { return _upem; }
    float Constant(hb_ot_math_constant_t c) const { return _constants[c]; }

    // The glyph for a character, with the script-style alternate for level 1 (script) or 2
    // (script-script) where the font has one. 0 when the font lacks the character.
    uint32_t GlyphFor(char32_t c, int scriptLevel = 0);
    const GlyphMetrics& Metrics(uint32_t glyph);

    // Parts that cover at least `size` along the direction, using the smallest variant that does
    // or else an assembly; extent is what they cover. Vertically the parts' ink runs from 0 (their
    // offsets are baselines) up to extent; horizontally offsets are pen positions. Without a
    // variant that is large enough and without an assembly, the largest glyph is returned alone.
    void Stretch(uint32_t glyph, bool vertical, float size, std::vector<StretchPart>& parts, float& extent);

    // Rasterises at a size in pixels per em; false for a glyph that draws nothing.
    bool Rasterise(uint32_t glyph, float pixelsPerEm, GlyphBitmap& bitmap);

private:
    std::vector<uint8_t> _bytes;
    hb_blob_t* _blob = nullptr;
    hb_face_t* _hbFace = nullptr;
    hb_font_t* _hbFont = nullptr;
    hb_buffer_t* _buffer = nullptr;
    FT_Library _ft = nullptr;
    FT_Face _face = nullptr;
    float _ftSize = 0;
    float _upem = 1000;
    float _constants[HB_OT_MATH_CONSTANT_RADICAL_DEGREE_BOTTOM_RAISE_PERCENT + 1] = {};
    std::unordered_map<uint64_t, uint32_t> _glyphs; // (char << 2 | level) -> glyph
    uint32_t _asciiGlyphs[3][128] = {};
    bool _asciiKnown[3][128] = {};
    std::vector<GlyphMetrics> _metrics;
    std::vector<uint8_t> _metricsKnown;
    std::vector<hb_ot_math_glyph_variant_t> _variants;
    std::vector<hb_ot_math_glyph_part_t> _assembly;
};

} // namespace Orvana::Math
