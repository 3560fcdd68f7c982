/*
 * Loads a font that has a MATH table and answers what formula layout and drawing need from it:
 * glyph lookup, metrics, stretched shapes and bitmaps. HarfBuzz supplies the measurements and
 * FreeType the pixels, both reading the same bytes held in memory. Load must succeed before the
 * other methods are called. Glyphs and metrics are cached on first use, and the shaping buffer and
 * size setting are shared between calls, so even lookups change the object.
 */
#include "MathFont.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Orvana::Math {

// Load may have stopped part-way, so each handle is tested first. The face goes before the
// FreeType library, which would otherwise free it along with itself. The font bytes are a member
// and outlive this body, as the blob and the face still refer to them here.
MathFont::~MathFont() {
    if (_buffer) hb_buffer_destroy(_buffer);
    if (_hbFont) hb_font_destroy(_hbFont);
    if (_hbFace) hb_face_destroy(_hbFace);
    if (_blob) hb_blob_destroy(_blob);
    if (_face) FT_Done_Face(_face);
    if (_ft) FT_Done_FreeType(_ft);
}

bool MathFont::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // Opening at the end makes tellg the file size. A file that won't open gives -1, and an empty
    // one is refused by the same test.
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size <= 0) {
        error = "cannot read font file " + file.string();
        return false;
    }
    _bytes.resize(size_t(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(_bytes.data()), size)) {
        error = "cannot read font file " + file.string();
        return false;
    }
    if (FT_Init_FreeType(&_ft) != 0 ||
        FT_New_Memory_Face(_ft, _bytes.data(), FT_Long(_bytes.size()), 0, &_face) != 0) {
        error = "not a font FreeType can read: " + file.string();
        return false;
    }
    // Read-only mode makes the blob point at _bytes without copying, and FreeType's memory face
    // does the same, so _bytes must not be resized or freed while either is alive.
    _blob = hb_blob_create(reinterpret_cast<const char*>(_bytes.data()), unsigned(_bytes.size()),
                           HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    _hbFace = hb_face_create(_blob, 0);
    if (!hb_ot_math_has_data(_hbFace)) {
        error = "font has no MATH table: " + file.string();
        hb_face_destroy(_hbFace);
        // Cleared so that the destructor doesn't release the face a second time.
        _hbFace = nullptr;
        return false;
    }
    // A new HarfBuzz font is scaled to the face's units per em, so the constants and metrics below
    // come out in font units; _upem is what converts them to em.
    _hbFont = hb_font_create(_hbFace);
    _upem = float(hb_face_get_upem(_hbFace));
    for (int c = 0; c <= HB_OT_MATH_CONSTANT_RADICAL_DEGREE_BOTTOM_RAISE_PERCENT; ++c)
        _constants[c] = float(hb_ot_math_get_constant(_hbFont, hb_ot_math_constant_t(c)));
    _buffer = hb_buffer_create();
    const unsigned count = hb_face_get_glyph_count(_hbFace);
    _metrics.resize(count);
    _metricsKnown.assign(count, 0);
    return true;
}

uint32_t MathFont::GlyphFor(char32_t c, int level) {
    level = std::clamp(level, 0, 2);
    if (c < 128 && _asciiKnown[level][c]) return _asciiGlyphs[level][c];
    // Levels 0 to 2 fit in the two low bits, so the pair is unique: U+03B1 (945) at level 1 gives
    // 945 * 4 + 1 = 3781.
    const uint64_t key = (uint64_t(c) << 2) | uint64_t(level);
    if (c >= 128)
        if (const auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    hb_codepoint_t glyph = 0;
    if (hb_font_get_nominal_glyph(_hbFont, c, &glyph) && level > 0) {
        // The script-style alternate comes from the font's ssty feature.
        hb_buffer_clear_contents(_buffer);
        hb_buffer_add_codepoints(_buffer, reinterpret_cast<const hb_codepoint_t*>(&c), 1, 0, 1);
        // Clearing the buffer also drops its direction and script, so both are set again before
        // shaping.
        hb_buffer_set_direction(_buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(_buffer, HB_SCRIPT_COMMON);
        const hb_feature_t ssty{HB_TAG('s', 's', 't', 'y'), unsigned(level), 0, ~0u};
        hb_shape(_hbFont, _buffer, &ssty, 1);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(_buffer, &n);
        // The alternate is taken only if shaping gave exactly one real glyph; otherwise the
        // nominal glyph stands. A character the font lacks stays 0 and is cached as such.
        if (n == 1 && info[0].codepoint != 0) glyph = info[0].codepoint;
    }
    if (c < 128) {
        _asciiKnown[level][c] = true;
        _asciiGlyphs[level][c] = glyph;
    } else {
        _glyphs.emplace(key, glyph);
    }
    return glyph;
}

// An index out of range falls back to glyph 0. The vector keeps the size Load gave it, so returned
// references stay valid across later calls.
const GlyphMetrics& MathFont::Metrics(uint32_t glyph) {
    if (glyph >= _metrics.size()) glyph = 0;
    GlyphMetrics& m = _metrics[glyph];
    if (_metricsKnown[glyph]) return m;
    _metricsKnown[glyph] = 1;
    m.Advance = float(hb_font_get_glyph_h_advance(_hbFont, glyph));
    hb_glyph_extents_t e{};
    if (hb_font_get_glyph_extents(_hbFont, glyph, &e)) {
        m.XMin = float(e.x_bearing);
        m.XMax = float(e.x_bearing + e.width);
        m.YMax = float(e.y_bearing);
        // With y pointing up, HarfBuzz reports height as negative: a bearing of 700 and a height
        // of -900 give YMax 700 and YMin -200.
        m.YMin = float(e.y_bearing + e.height);
    }
    m.Italic = float(hb_ot_math_get_glyph_italics_correction(_hbFont, glyph));
    m.TopAccent = float(hb_ot_math_get_glyph_top_accent_attachment(_hbFont, glyph));
    return m;
}

// Tries the glyph itself, then its ready-made variants, then an assembly of parts. The result may
// still be smaller than size, so callers should use extent. Both are in font units.
void MathFont::Stretch(uint32_t glyph, bool vertical, float size, std::vector<StretchPart>& parts,
                       float& extent) {
    parts.clear();
    const hb_direction_t dir = vertical ? HB_DIRECTION_BTT : HB_DIRECTION_LTR;
    auto sizeOf = [&](uint32_t g) {
        const GlyphMetrics& m = Metrics(g);
        return vertical ? m.YMax - m.YMin : m.Advance;
    };
    // Variants, smallest first.
    unsigned count = hb_ot_math_get_glyph_variants(_hbFont, glyph, dir, 0, nullptr, nullptr);
    uint32_t best = glyph;
    float bestSize = sizeOf(glyph);
    // Vertically every result is set with its ink from 0 up to extent.
    auto single = [&](uint32_t g) { return StretchPart{g, vertical ? -Metrics(g).YMin : 0.0f}; };
    if (bestSize >= size) {
        parts.push_back(single(glyph));
        extent = bestSize;
        return;
    }
    if (count > 0) {
        _variants.resize(count);
        hb_ot_math_get_glyph_variants(_hbFont, glyph, dir, 0, &count, _variants.data());
        for (unsigned i = 0; i < count; ++i) {
            const float s = sizeOf(_variants[i].glyph);
            if (s > bestSize) {
                best = _variants[i].glyph;
                bestSize = s;
            }
            if (s >= size) {
                parts.push_back(single(_variants[i].glyph));
                extent = s;
                return;
            }
        }
    }
    hb_position_t italic = 0;
    unsigned partCount = hb_ot_math_get_glyph_assembly(_hbFont, glyph, dir, 0, nullptr, nullptr, &italic);
    if (partCount == 0) {
        // With no assembly to build, the largest glyph seen is the closest available.
        parts.push_back(single(best));
        extent = bestSize;
        return;
    }
    _assembly.resize(partCount);
    hb_ot_math_get_glyph_assembly(_hbFont, glyph, dir, 0, &partCount, _assembly.data(), &italic);
    const float overlap = float(hb_ot_math_get_min_connector_overlap(_hbFont, dir));
    // Repeat the extenders until the parts, overlapping by the minimum, reach the size.
    float fixedSum = 0, extenderSum = 0;
    int fixedCount = 0, extenderCount = 0;
    for (const auto& p : _assembly) {
        if (p.flags & HB_OT_MATH_GLYPH_PART_FLAG_EXTENDER) {
            extenderSum += float(p.full_advance);
            ++extenderCount;
        } else {
            fixedSum += float(p.full_advance);
            ++fixedCount;
        }
    }
    int repeats = 0;
    constexpr int MAX_REPEATS = 200; // bounds the work for absurd sizes
    // Length with each extender used r times and n-1 joints at minimum overlap. Fixed parts of
    // 1500 in three pieces, one extender of 500 and an overlap of 100 reach 1300, 1700, 2100, so a
    // size of 2000 takes two repeats.
    auto reach = [&](int r) {
        const int n = fixedCount + r * extenderCount;
        return fixedSum + float(r) * extenderSum - float(std::max(0, n - 1)) * overlap;
    };
    if (extenderCount > 0)
        while (repeats < MAX_REPEATS && reach(repeats) < size)
            ++repeats;
    const int n = fixedCount + repeats * extenderCount;
    const float total = fixedSum + float(repeats) * extenderSum;
    // Spread the overlap evenly, as far as the connectors allow.
    float maxOverlap = 1e9f;
    for (size_t i = 0; i + 1 < _assembly.size(); ++i)
        maxOverlap = std::min(maxOverlap, float(std::min(_assembly[i].end_connector_length,
                                                         _assembly[i + 1].start_connector_length)));
    // Shares the surplus among the joints: in that example (2500 - 2000) / 4 = 125 each, if the
    // connectors allow it. The upper bound is raised to at least overlap because std::clamp needs
    // its limits in order.
    float shared = n > 1 ? (total - size) / float(n - 1) : 0;
    shared = std::clamp(shared, overlap, std::max(overlap, maxOverlap));
    float pos = 0;
    for (const auto& p : _assembly) {
        const int times = (p.flags & HB_OT_MATH_GLYPH_PART_FLAG_EXTENDER) ? repeats : 1;
        for (int t = 0; t < times; ++t) {
            float offset = pos;
            if (vertical) offset -= Metrics(p.glyph).YMin; // parts stack by their ink
            parts.push_back({p.glyph, offset});
            pos += float(p.full_advance) - shared;
        }
    }
    // The loop subtracts an overlap after the last part too, so one is added back.
    extent = pos + shared;
}

bool MathFont::Rasterise(uint32_t glyph, float pixelsPerEm, GlyphBitmap& bitmap) {
    if (pixelsPerEm != _ftSize) {
        // Size is in 1/64 point, and at 72 dpi a point is a pixel, so 20.5 pixels become 1312.
        // _ftSize is updated only on success, so a failed size is tried again.
        if (FT_Set_Char_Size(_face, 0, FT_F26Dot6(std::lround(pixelsPerEm * 64.0f)), 72, 72) != 0)
            return false;
        _ftSize = pixelsPerEm;
    }
    // Unhinted: glyph shapes keep the positions the layout computed from unscaled metrics.
    if (FT_Load_Glyph(_face, glyph, FT_LOAD_NO_HINTING) != 0 ||
        FT_Render_Glyph(_face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& bm = _face->glyph->bitmap;
    // A glyph without ink, such as a space, also returns false, so false can simply mean there is
    // nothing to draw.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.pitch < 0 || bm.width == 0 || bm.rows == 0) return false;
    // The buffer belongs to FreeType's glyph slot and is overwritten by the next glyph loaded, so
    // the pixels must be used before Rasterise is called again.
    bitmap = {int(bm.width), int(bm.rows), bm.pitch, _face->glyph->bitmap_left, _face->glyph->bitmap_top,
              bm.buffer};
    return true;
}

} // namespace Orvana::Math
