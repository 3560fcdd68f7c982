#pragma once
// Owns the fonts, the glyph atlas and the shaping cache, and lays texts out.
//
//   TextLayoutEngine engine;
//   engine.LoadDefaultFonts(contentDir / "Fonts");            // family "Sans"
//   TextLayout layout = engine.Layout("<b>Hi</b>", style, 300, 100);
//
// Not thread-safe: one engine per thread (the UI uses it on the main thread).

#include "Orvana/Text/GlyphAtlas.h"
#include "Orvana/Text/RichText.h"
#include "Orvana/Text/TextLayout.h"
#include "Orvana/Text/TextStyle.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvana::Text {

using FontId = uint32_t;
inline constexpr FontId NO_FONT = 0;
inline constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();

struct LoadFontResult {
    FontId Font = NO_FONT;
    std::string Error; // set when Font is NO_FONT
    explicit operator bool() const { return Font != NO_FONT; }
};

// The four faces of a family; a missing one falls back to Regular.
struct FontFaces {
    FontId Regular = NO_FONT;
    FontId Bold = NO_FONT;
    FontId Italic = NO_FONT;
    FontId BoldItalic = NO_FONT;
};

struct PreferredSize {
    float Width = 0.0f;
    float Height = 0.0f;
};

struct TextEngineStats {
    uint64_t ShapeCalls = 0; // pieces shaped by the shaper (cache misses)
    uint64_t ShapeCacheHits = 0;
    uint64_t ItemizeCacheHits = 0; // layouts of a text already itemised (bidi, fonts, shaping skipped)
    uint64_t GlyphsRasterised = 0;
    size_t ShapeCacheEntries = 0;
};

class TextLayoutEngine {
public:
    explicit TextLayoutEngine(int atlasPageSize = 1024);
    ~TextLayoutEngine();
    TextLayoutEngine(const TextLayoutEngine&) = delete;
    TextLayoutEngine& operator=(const TextLayoutEngine&) = delete;

    LoadFontResult LoadFont(const std::filesystem::path& file);
    // Defines or replaces a family.
    void DefineFamily(const std::string& name, FontFaces faces);
    // Faces tried for characters the family's own face lacks. Listed scripts (ISO 15924 codes such
    // as "Arab", "Hebr") prefer this fallback even where the main face has the characters.
    bool AddFallback(const std::string& family, FontFaces faces, std::vector<std::string> scripts = {});
    // Loads the shipped fonts from a folder and defines "Sans" (DejaVu Sans with Noto Sans Arabic
    // and Hebrew). Returns an error message naming the first file that failed, or empty.
    std::string LoadDefaultFonts(const std::filesystem::path& folder);

    // Lays text out in a width x height rectangle; UNBOUNDED for either is allowed. Markup is parsed
    // when style.RichText is set.
    TextLayout Layout(std::string_view text, const TextStyle& style, float width, float height);
    TextLayout Layout(const RichText& text, const TextStyle& style, float width, float height);
    // Size without wrapping (Width), and the height the text needs at a given width.
    PreferredSize Measure(const RichText& text, const TextStyle& style, float width = UNBOUNDED);
    PreferredSize Measure(std::string_view text, const TextStyle& style, float width = UNBOUNDED);

    GlyphAtlas& Atlas();
    TextEngineStats Stats() const;
    // Forgets shaped and itemised texts (the atlas stays).
    void ClearShapeCache();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Orvana::Text
