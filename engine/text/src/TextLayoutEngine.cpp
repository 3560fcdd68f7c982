/*
 * Turns styled text into positioned glyphs, sprites, decorations and character boxes with
 * FreeType, FriBidi, HarfBuzz and a line break library. A layout passes one RunState through five
 * steps: resolve styles, itemise and shape, break lines, place them vertically, emit; a step
 * relies on what the earlier ones stored. Impl owns the fonts, the glyph atlas and two caches, one
 * of shaped runs and one of whole itemised texts. Layouts share the HarfBuzz buffer and the
 * metrics memo without a lock, so one engine must not lay out two texts at the same time.
 */
#include "Orvana/Text/TextLayoutEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <fribidi.h>
#include <hb-ft.h>
#include <hb.h>
#include <linebreak.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

namespace Orvana::Text {

namespace {

// Stands for "no sized face": a font and size that could not be opened, or a character without a
// usable font. A text piece with this value is not shaped and keeps width 0.
constexpr uint32_t NO_FACE = UINT32_MAX;
constexpr int MIN_PIXELS = 1;
// Also fixes the length of MetricsMemo, which is indexed by pixel size, so a size has to pass
// through ClampPixels before it reaches MetricsFor.
constexpr int MAX_PIXELS = 512;
// A cache that reaches its limit is emptied as a whole, not entry by entry. Runs and itemised
// texts are held through shared_ptr, so a layout in progress keeps the ones it uses.
constexpr size_t MAX_SHAPE_CACHE_ENTRIES = 50000;
constexpr size_t MAX_ITEMIZED_PIECES = 200000;

// Probe reads from Bytes, so the two must live and move together.
struct FontData {
    std::filesystem::path Path;
    std::vector<FT_Byte> Bytes; // FreeType reads the face from here for its whole life
    FT_Face Probe = nullptr;    // unsized, for coverage queries
};

// One font at one pixel size. It has its own FT_Face because a face carries one active size, which
// the HarfBuzz font and the rasteriser both read. Entries stay in Sized until the engine is
// destroyed; shape cache and atlas keys hold their indices and rely on that.
struct SizedFace {
    FontId Font = NO_FONT;
    int Pixels = 0;
    FT_Face Face = nullptr;
    hb_font_t* Hb = nullptr;
    float Ascent = 0, Descent = 0, LineHeight = 0;
    float StrikeTop = 0, StrikeThickness = 1;
};

// A fallback that lists scripts is tried before the main faces for those scripts. With an empty
// list it serves characters that the main faces lack.
struct Fallback {
    FontFaces Faces;
    std::vector<hb_script_t> Scripts;
};

struct Family {
    FontFaces Main;
    std::vector<Fallback> Fallbacks;
};

// Bold, Italic and Pixels decide how text is split and shaped. The other fields are read while
// boxes are emitted, so a colour change inside a word leaves its piece whole.
struct CharStyle {
    bool Bold = false, Italic = false, Strike = false;
    TextColor Color;
    int Pixels = 20;
    bool Underline = false;
    int Link = -1;
    float Shift = 0; // pixels the baseline moves down (sub) or up (negative: sup)
};

struct ShapedGlyph {
    uint32_t Glyph = 0;
    uint32_t Cluster = 0; // character offset in the piece
    float Advance = 0, OffsetX = 0, OffsetY = 0;
};

// Must not change once cached, since pieces of several texts can share it. For "ab " TrailingStart
// is 2; for a piece made of spaces it is 0, which is how the line breaker recognises pure
// whitespace.
struct ShapedRun {
    std::vector<ShapedGlyph> Glyphs; // visual order
    float Advance = 0;
    float TrailingAdvance = 0;  // of the whitespace that ends the piece
    uint32_t TrailingStart = 0; // first character of that whitespace
};

// A stretch of one paragraph that is shaped as a unit: one face, size, level and script, and no
// break opportunity inside.
struct Piece {
    uint32_t Begin = 0, End = 0;
    uint32_t Face = NO_FACE; // sized face index
    int Pixels = 20;
    uint8_t Level = 0;
    hb_script_t Script = HB_SCRIPT_COMMON;
    bool BreakAfter = false;
    int Sprite = -1; // index into RichText::Sprites
    std::shared_ptr<const ShapedRun> Run;
    float Width = 0;
};

struct LineItem {
    int PieceIndex = -1; // -1: an indent gap
    float Width = 0;
    uint8_t Level = 0;
    bool CutTrailing = false; // trailing whitespace hangs past the line end
};

// Content leaves out StartIndent and the whitespace that hangs at a wrap. SoftEnd is true when the
// line ended by wrapping and not at the paragraph's end; hanging whitespace and justification both
// depend on it.
struct BuiltLine {
    std::vector<LineItem> Items;
    float StartIndent = 0;
    float Content = 0;
    uint32_t Begin = 0, End = 0; // text indices
    bool SoftEnd = false;
    bool ParagraphStart = false;
    uint8_t BaseLevel = 0;
    int Pixels = 20; // for the metrics of an empty line
};

// The no-break space is included, so it hangs at a line end like the others. A '\n' is not,
// because paragraphs are cut there before shaping.
bool IsWhitespace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000' || (c >= U'\u2000' && c <= U'\u200A');
}

// The line break library needs its setup once per process, however many engines are created.
std::once_flag LINEBREAK_INIT;

std::vector<uint8_t> ReadFile(const std::filesystem::path& path, bool& ok) {
    // One read of the known size: fonts are megabytes, and a character at a time is slow to start.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    ok = static_cast<bool>(in);
    if (!ok) return {};
    // The stream was opened at its end, so this position is the file size. An empty file gives an
    // empty vector with ok still true, and FreeType then rejects it.
    const std::streamoff size = in.tellg();
    std::vector<uint8_t> bytes(size > 0 ? size_t(size) : 0);
    in.seekg(0);
    ok = bool(in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())));
    if (!ok) bytes.clear();
    return bytes;
}

} // namespace

struct TextLayoutEngine::Impl {
    FT_Library Library = nullptr;
    GlyphAtlas Atlas;
    std::vector<FontData> Fonts; // FontId - 1
    std::vector<SizedFace> Sized;
    std::unordered_map<uint64_t, uint32_t> SizedIndex;
    std::unordered_map<std::string, Family> Families;
    std::unordered_map<std::u32string, std::shared_ptr<const ShapedRun>> ShapeCache;
    hb_buffer_t* Buffer = nullptr;
    std::vector<uint32_t> ShapeText;
    TextEngineStats Counters;

    explicit Impl(int pageSize) : Atlas(pageSize) {
        // If this fails, Library stays null and LoadFont reports the error, so the constructor
        // itself does not throw for it.
        FT_Init_FreeType(&Library);
        Buffer = hb_buffer_create();
        std::call_once(LINEBREAK_INIT, [] { init_linebreak(); });
    }

    // HarfBuzz fonts go first because each holds a reference to its FT_Face, then the faces, then
    // the library they came from. The font bytes are members and are freed after this body, when
    // no face reads them any more.
    ~Impl() {
        hb_buffer_destroy(Buffer);
        for (SizedFace& s : Sized) {
            hb_font_destroy(s.Hb);
            FT_Done_Face(s.Face);
        }
        for (FontData& f : Fonts)
            FT_Done_Face(f.Probe);
        FT_Done_FreeType(Library);
    }

    // Fonts ---------------------------------------------------------------------------------------

    LoadFontResult LoadFont(const std::filesystem::path& path) {
        if (!Library) return {NO_FONT, "FreeType could not be initialised"};
        bool ok = false;
        FontData data;
        data.Path = path;
        data.Bytes = ReadFile(path, ok);
        if (!ok) return {NO_FONT, "cannot read font file " + path.string()};
        // Index 0 picks the first face of a font collection. The probe gets no pixel size, as
        // looking up characters does not need one.
        if (FT_New_Memory_Face(Library, data.Bytes.data(), FT_Long(data.Bytes.size()), 0, &data.Probe) != 0)
            return {NO_FONT, "not a font FreeType can read: " + path.string()};
        // Bitmap-only fonts are refused: GetSized asks for arbitrary pixel sizes and divides by
        // units_per_EM, which has meaning for scalable fonts.
        if (!FT_IS_SCALABLE(data.Probe)) {
            FT_Done_Face(data.Probe);
            return {NO_FONT, "not a scalable font: " + path.string()};
        }
        // Moving a FontData leaves the heap block of Bytes where it is, so Probe stays valid here
        // and whenever Fonts grows. The id is the new size, hence position plus one.
        Fonts.push_back(std::move(data));
        return {static_cast<FontId>(Fonts.size()), {}};
    }

    bool Valid(FontId id) const { return id != NO_FONT && id <= Fonts.size(); }

    bool HasGlyph(FontId id, char32_t c) const {
        return Valid(id) && FT_Get_Char_Index(Fonts[id - 1].Probe, c) != 0;
    }

    // Opens the face on first use and afterwards answers from SizedIndex. The id must be valid, as
    // Fonts is indexed without a check. A failure is stored as NO_FACE, so the same font and size
    // are not tried again.
    uint32_t GetSized(FontId id, int pixels) {
        // The font id fills the high 32 bits and the size the low ones: font 3 at 20 pixels gives
        // 3 * 2^32 + 20, so two different pairs cannot collide.
        const uint64_t key = (uint64_t(id) << 32) | uint32_t(pixels);
        if (const auto it = SizedIndex.find(key); it != SizedIndex.end()) return it->second;
        const FontData& data = Fonts[id - 1];
        SizedFace s;
        s.Font = id;
        s.Pixels = pixels;
        if (FT_New_Memory_Face(Library, data.Bytes.data(), FT_Long(data.Bytes.size()), 0, &s.Face) != 0 ||
            FT_Set_Pixel_Sizes(s.Face, 0, FT_UInt(pixels)) != 0) {
            if (s.Face) FT_Done_Face(s.Face);
            SizedIndex.emplace(key, NO_FACE);
            return NO_FACE;
        }
        // HarfBuzz takes its own reference to the face; the one in s.Face is still released
        // separately in the destructor.
        s.Hb = hb_ft_font_create_referenced(s.Face);
        // Shape with unhinted advances: positions stay proportional at every size; the rasteriser
        // hints each glyph on its own.
        hb_ft_font_set_load_flags(s.Hb, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING);
        // FreeType gives these in 1/64 pixel with y pointing up, so the descender is negative: an
        // ascender of 1216 becomes 19 and a descender of -320 becomes 5. LineHeight is raised
        // where it would not hold both.
        const FT_Size_Metrics& m = s.Face->size->metrics;
        s.Ascent = float(m.ascender) / 64.0f;
        s.Descent = -float(m.descender) / 64.0f;
        s.LineHeight = std::max(float(m.height) / 64.0f, s.Ascent + s.Descent);
        const float unitsToPixels = float(pixels) / float(s.Face->units_per_EM);
        s.StrikeTop = 0.3f * float(pixels);
        s.StrikeThickness = std::max(1.0f, std::round(0.06f * float(pixels)));
        // Fonts without strikeout data keep the estimates above. The table uses font units: with
        // 2048 units per em at 20 pixels, a position of 512 puts the line's top 5 pixels above the
        // baseline.
        if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(s.Face, FT_SFNT_OS2));
            os2 && os2->yStrikeoutSize > 0) {
            s.StrikeTop = float(os2->yStrikeoutPosition) * unitsToPixels;
            s.StrikeThickness = std::max(1.0f, std::round(float(os2->yStrikeoutSize) * unitsToPixels));
        }
        Sized.push_back(s);
        const auto index = static_cast<uint32_t>(Sized.size() - 1);
        SizedIndex.emplace(key, index);
        return index;
    }

    // Bold outranks italic: a missing bold italic falls to bold, then to italic, then to regular.
    // The result is NO_FONT when none of the faces tried is set, so callers check it with Valid.
    static FontId Pick(const FontFaces& f, bool bold, bool italic) {
        if (bold && italic && f.BoldItalic != NO_FONT) return f.BoldItalic;
        if (bold && f.Bold != NO_FONT) return f.Bold;
        if (italic && f.Italic != NO_FONT) return f.Italic;
        return f.Regular;
    }

    // Slot -1 is the family's main faces, k >= 0 its k-th fallback.
    static const FontFaces& Slot(const Family& fam, int slot) {
        return slot < 0 ? fam.Main : fam.Fallbacks[size_t(slot)].Faces;
    }

    // Searches in three rounds: fallbacks that list the script, then the main faces, then the
    // fallbacks in the order they were added. Because the listed ones come first, a Hebrew
    // fallback is used even where the main font has Hebrew letters of its own.
    int ChooseSlot(const Family& fam, char32_t c, hb_script_t script, bool bold, bool italic) const {
        auto has = [&](int slot) { return HasGlyph(Pick(Slot(fam, slot), bold, italic), c); };
        for (size_t k = 0; k < fam.Fallbacks.size(); ++k) {
            const auto& scripts = fam.Fallbacks[k].Scripts;
            if (std::find(scripts.begin(), scripts.end(), script) != scripts.end() && has(int(k)))
                return int(k);
        }
        if (has(-1)) return -1;
        for (size_t k = 0; k < fam.Fallbacks.size(); ++k)
            if (has(int(k))) return int(k);
        return -1; // the main face's missing-glyph box
    }

    // Returns null when no family is defined; layout then runs without faces and on estimated
    // metrics. An unknown name falls to "Sans", and failing that to whichever family the unordered
    // map yields first.
    const Family* FindFamily(const std::string& name) const {
        if (const auto it = Families.find(name); it != Families.end()) return &it->second;
        if (const auto it = Families.find("Sans"); it != Families.end()) return &it->second;
        return Families.empty() ? nullptr : &Families.begin()->second;
    }

    // Shaping --------------------------------------------------------------------------------------

    std::shared_ptr<const ShapedRun> Shape(const char32_t* text, uint32_t length, uint32_t face, bool rtl,
                                           hb_script_t script, hb_language_t language) {
        // Four leading units of fixed meaning come before the text, so the text needs no length or
        // end mark. The face index covers both font and size.
        std::u32string key;
        key.reserve(length + 4);
        key.push_back(char32_t(face));
        key.push_back(char32_t(rtl));
        key.push_back(char32_t(script));
        key.push_back(char32_t(reinterpret_cast<uintptr_t>(language) & 0xFFFFFFFFu));
        key.append(text, length);
        if (const auto it = ShapeCache.find(key); it != ShapeCache.end()) {
            ++Counters.ShapeCacheHits;
            return it->second;
        }
        ++Counters.ShapeCalls;
        hb_buffer_clear_contents(Buffer);
        // Characters are replaced one for one in a copy, so cluster numbers from HarfBuzz still
        // index the original text.
        ShapeText.assign(text, text + length);
        for (uint32_t& c : ShapeText) {
            // Fonts draw control characters as missing-glyph boxes: a tab shows as a space, the
            // others as nothing.
            if (c == U'\t')
                c = U' ';
            else if (c < 0x20 || (c >= 0x7F && c < 0xA0))
                c = 0x200B;
        }
        // Each character's cluster starts as its array position, which makes a glyph's cluster an
        // offset into the piece. The piece is shaped without any surrounding text as context.
        hb_buffer_add_utf32(Buffer, ShapeText.data(), int(length), 0, int(length));
        hb_buffer_set_direction(Buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(Buffer, script);
        hb_buffer_set_language(Buffer, language);
        hb_shape(Sized[face].Hb, Buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(Buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(Buffer, &count);
        auto run = std::make_shared<ShapedRun>();
        run->Glyphs.reserve(count);
        // Looks at the original text, where a tab is still a tab. For "ab  " the loop stops at 2,
        // and the glyphs of clusters 2 and 3 add up to TrailingAdvance.
        uint32_t trailing = length;
        while (trailing > 0 && IsWhitespace(text[trailing - 1]))
            --trailing;
        run->TrailingStart = trailing;
        for (unsigned g = 0; g < count; ++g) {
            // Positions arrive in 1/64 pixel: an x_advance of 704 is 11 pixels.
            ShapedGlyph sg{info[g].codepoint, info[g].cluster, float(pos[g].x_advance) / 64.0f,
                           float(pos[g].x_offset) / 64.0f, float(pos[g].y_offset) / 64.0f};
            run->Advance += sg.Advance;
            if (sg.Cluster >= trailing) run->TrailingAdvance += sg.Advance;
            run->Glyphs.push_back(sg);
        }
        if (ShapeCache.size() >= MAX_SHAPE_CACHE_ENTRIES) ShapeCache.clear();
        ShapeCache.emplace(std::move(key), run);
        return run;
    }

    // Looks in the atlas first and draws the glyph when it is missing. A glyph that cannot be
    // loaded or drawn is stored with size 0 by 0, so it is not attempted again while the atlas
    // keeps that entry, and EmitRun draws no quad for it.
    const AtlasGlyph* Rasterise(uint32_t face, uint32_t glyph) {
        const GlyphAtlas::Key key{face, glyph};
        if (const AtlasGlyph* g = Atlas.Find(key)) return g;
        ++Counters.GlyphsRasterised;
        FT_Face f = Sized[face].Face;
        // Light hinting snaps to the pixel grid vertically only: crisp small text that keeps the
        // shapes and advances the shaper used.
        if (FT_Load_Glyph(f, glyph, FT_LOAD_TARGET_LIGHT) != 0 ||
            FT_Render_Glyph(f->glyph, FT_RENDER_MODE_LIGHT) != 0)
            return &Atlas.Insert(key, 0, 0, nullptr, 0, 0, 0);
        const FT_Bitmap& bm = f->glyph->bitmap;
        // What goes into the atlas is 8-bit coverage with rows running downwards in memory.
        // Bitmaps in another pixel mode, or stored bottom row first (negative pitch), become empty
        // entries.
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.pitch < 0)
            return &Atlas.Insert(key, 0, 0, nullptr, 0, 0, 0);
        return &Atlas.Insert(key, int(bm.width), int(bm.rows), bm.buffer, bm.pitch, f->glyph->bitmap_left,
                             f->glyph->bitmap_top);
    }

    // Layout ---------------------------------------------------------------------------------------

    struct Metrics {
        float Ascent, Descent, LineHeight, StrikeTop, StrikeThickness;
    };

    // Metrics of the family's regular face per pixel size, for the layout in progress (whose
    // family does not change while it runs).
    std::vector<std::pair<bool, Metrics>> MetricsMemo;

    // Indexes the memo without a check: ResolveStyles must have sized and cleared it for this
    // layout, and pixels must be at most MAX_PIXELS.
    Metrics MetricsFor(const Family* fam, int pixels) {
        auto& memo = MetricsMemo[size_t(pixels)];
        if (!memo.first) memo = {true, ComputeMetrics(fam, pixels)};
        return memo.second;
    }

    // Metrics come from the main regular face even for text drawn in a bold or fallback face, so
    // line heights do not change with script or weight. Without a usable face they are estimated:
    // 15 pixels give an ascent of 12, a descent of 3 and a line height of 18.
    Metrics ComputeMetrics(const Family* fam, int pixels) {
        if (fam && Valid(fam->Main.Regular)) {
            const uint32_t s = GetSized(fam->Main.Regular, pixels);
            if (s != NO_FACE) {
                const SizedFace& f = Sized[s];
                return {f.Ascent, f.Descent, f.LineHeight, f.StrikeTop, f.StrikeThickness};
            }
        }
        const float p = float(pixels);
        return {std::ceil(0.8f * p), std::ceil(0.2f * p), std::ceil(1.2f * p), 0.3f * p, 1.0f};
    }

    // The pieces of a text and its paragraphs, before line breaking.
    struct Paragraph {
        uint32_t Start = 0, End = 0; // text indices; End is the '\n' or the text's end
        uint8_t BaseLevel = 0;
        // A half-open range into Pieces; both ends are equal for an empty paragraph.
        size_t FirstPiece = 0, EndPiece = 0;
    };
    struct Itemized {
        std::vector<Piece> Pieces;
        std::vector<Paragraph> Paragraphs;
    };
    // The key, built in ItemiseAndShape, holds a family's name but not its faces, so whatever
    // changes a family has to clear this map.
    std::unordered_map<std::u32string, std::shared_ptr<const Itemized>> ItemizeCache;
    // Measures the cache by pieces instead of texts, since one long text can weigh as much as
    // thousands of labels.
    size_t ItemizedPieces = 0;

    std::shared_ptr<const Itemized> Itemize(const RichText& rt, const TextStyle& style, const Family* fam,
                                            const std::vector<CharStyle>& styles,
                                            const std::vector<uint16_t>& styleOf, hb_language_t language);
    struct LineGeometry {
        Metrics M;
        float Top;
    };
    struct RunState;
    TextLayout Run(const RichText& rt, const TextStyle& style, float width, float height, bool emitGlyphs);
    void ResolveStyles(RunState& st);
    void ItemiseAndShape(RunState& st);
    void BreakLines(RunState& st);
    void PlaceLines(RunState& st);
    void EmitLines(RunState& st);
    // Reused for the lines of one layout to save allocations. Boxes and Placed are indexed by text
    // position and last for the whole layout, while MinX and MaxX are indexed within a piece and
    // reset for each run.
    struct EmitScratch {
        std::vector<TextLayout::CharBox> Boxes;
        std::vector<bool> Placed;
        std::vector<float> MinX, MaxX;
    };
    void EmitLine(RunState& st, size_t l, EmitScratch& scratch);
    struct LineDecorations;
    struct LinePlacement {
        float X, SpaceExtra;
    };
    LineInfo LineFrame(const RunState& st, size_t l) const;
    LinePlacement AlignLine(const RunState& st, const BuiltLine& line) const;
    void EmitSprite(RunState& st, size_t l, const Piece& p, float& x, LineDecorations& deco,
                    EmitScratch& scratch);
    void EmitRun(RunState& st, size_t l, const LineItem& item, const Piece& p, float spaceExtra, float& x,
                 LineDecorations& deco, EmitScratch& scratch);
    // Run, then a text cut off with an ellipsis shortened until it and its "…" fit.
    TextLayout Layout(const RichText& rt, const TextStyle& style, float width, float height, bool emitGlyphs);
};

// Works out each paragraph's bidi levels, then its scripts, then its faces, since the choice of
// face depends on the script, and cuts pieces where one of them changes. The result is reused for
// other calls with an equal cache key, so any further input read here has to be added to that key.
std::shared_ptr<const TextLayoutEngine::Impl::Itemized>
TextLayoutEngine::Impl::Itemize(const RichText& rt, const TextStyle& style, const Family* fam,
                                const std::vector<CharStyle>& styles, const std::vector<uint16_t>& styleOf,
                                hb_language_t language) {
    const std::u32string& text = rt.Text;
    const auto n = uint32_t(text.size());
    auto styleAt = [&](uint32_t i) -> const CharStyle& { return styles[i < n ? styleOf[i] : 0]; };
    auto result = std::make_shared<Itemized>();
    std::vector<Piece>& pieces = result->Pieces;
    std::vector<Paragraph>& paragraphs = result->Paragraphs;

    // Break opportunities over the whole text; '\n' ends paragraphs separately below.
    std::vector<char> breaks(n);
    // Afterwards breaks[i] says whether a line may break after character i.
    if (n > 0)
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), n,
                             style.Language.empty() ? nullptr : style.Language.c_str(), breaks.data());

    // Splitting at the marks lets BreakLines change the indent between two pieces. The binary
    // search below needs ascending positions, so rt.Indents must be sorted by Position.
    std::vector<uint32_t> markAt; // positions where pieces must split
    for (const RichIndent& m : rt.Indents)
        markAt.push_back(m.Position);
    // The search needs rt.Sprites sorted by Position. A SPRITE_CHAR without an entry gives -1 and
    // is shaped like ordinary text.
    auto spriteAt = [&](uint32_t i) -> int {
        const auto it = std::lower_bound(rt.Sprites.begin(), rt.Sprites.end(), i,
                                         [](const RichSprite& s, uint32_t v) { return s.Position < v; });
        return it != rt.Sprites.end() && it->Position == i ? int(it - rt.Sprites.begin()) : -1;
    };

    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    std::vector<FriBidiChar> bidiText;
    std::vector<FriBidiCharType> bidiTypes;
    std::vector<FriBidiBracketType> bidiBrackets;
    std::vector<FriBidiLevel> levels;
    std::vector<hb_script_t> scripts;
    std::vector<uint32_t> faces;

    uint32_t paraStart = 0;
    // A paragraph without strong letters (empty, digits only) keeps the direction of the one before.
    uint8_t previousBase = style.Direction == ETextDirection::RightToLeft ? 1 : 0;
    // Testing with <= yields a paragraph for empty text and one after a final '\n': "a\n" has the
    // paragraphs 0 to 1 and 2 to 2.
    while (paraStart <= n) {
        uint32_t paraEnd = paraStart;
        while (paraEnd < n && text[paraEnd] != U'\n')
            ++paraEnd;
        const uint32_t len = paraEnd - paraStart;

        // Bidi levels of the paragraph.
        uint8_t baseLevel = style.Direction == ETextDirection::RightToLeft ? 1 : 0;
        if (style.Direction == ETextDirection::Auto) baseLevel = previousBase;
        levels.assign(len, baseLevel);
        if (len > 0) {
            bidiText.assign(text.begin() + paraStart, text.begin() + paraEnd);
            bidiTypes.resize(len);
            bidiBrackets.resize(len);
            fribidi_get_bidi_types(bidiText.data(), FriBidiStrIndex(len), bidiTypes.data());
            fribidi_get_bracket_types(bidiText.data(), FriBidiStrIndex(len), bidiTypes.data(),
                                      bidiBrackets.data());
            FriBidiParType dir = baseLevel ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
            // FRIBIDI_PAR_ON leaves the direction to the first strong letter. It is requested only
            // when the paragraph has a letter; otherwise dir keeps the direction inherited from
            // the paragraph before.
            if (style.Direction == ETextDirection::Auto &&
                std::any_of(bidiTypes.begin(), bidiTypes.end(),
                            [](FriBidiCharType t) { return FRIBIDI_IS_LETTER(t); }))
                dir = FRIBIDI_PAR_ON;
            std::vector<FriBidiLevel> raw(len);
            // A result of 0 means failure; the levels then stay at the uniform baseLevel assigned
            // above, and the paragraph is laid out in one direction.
            if (fribidi_get_par_embedding_levels_ex(bidiTypes.data(), bidiBrackets.data(),
                                                    FriBidiStrIndex(len), &dir, raw.data()) != 0) {
                levels.assign(raw.begin(), raw.end());
                baseLevel = FRIBIDI_IS_RTL(dir) ? 1 : 0;
            }
        }

        previousBase = baseLevel;

        // Scripts: common and inherited characters join their neighbours.
        scripts.assign(len, HB_SCRIPT_COMMON);
        std::vector<bool> weak(len, false);
        hb_script_t last = HB_SCRIPT_INVALID;
        for (uint32_t k = 0; k < len; ++k) {
            // Going forward, spaces, digits and punctuation take the script of the last strong
            // character. Those before the first strong one stay INVALID for the backward pass to
            // fill.
            hb_script_t s = hb_unicode_script(ufuncs, text[paraStart + k]);
            weak[k] = s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
            if (weak[k])
                s = last;
            else
                last = s;
            scripts[k] = s;
        }
        // Going backward, leading weak characters take the script of the letter that follows, so a
        // bracket opening a Hebrew paragraph becomes Hebrew. A paragraph with no strong character
        // at all ends up as Latin.
        hb_script_t next = HB_SCRIPT_LATIN;
        for (uint32_t k = len; k-- > 0;) {
            if (scripts[k] == HB_SCRIPT_INVALID)
                scripts[k] = next;
            else if (!weak[k])
                next = scripts[k];
        }

        // Faces: weak characters stay in the face before them where it has them.
        faces.assign(len, NO_FACE);
        // Since -1 already means the main faces, -2 is "no slot yet". A sprite sets it back, so
        // the text after a picture chooses its face afresh.
        int lastSlot = -2;
        FontId memoFont = NO_FONT;
        int memoPixels = 0;
        uint32_t memoFace = NO_FACE;
        for (uint32_t k = 0; k < len && fam; ++k) {
            const uint32_t i = paraStart + k;
            const char32_t c = text[i];
            if (c == SPRITE_CHAR && spriteAt(i) >= 0) {
                lastSlot = -2;
                continue;
            }
            const CharStyle& cs = styleAt(i);
            int slot;
            // After a word drawn from a fallback that lists no scripts, ChooseSlot would send the
            // following space back to the main face and split the text. Staying in the slot avoids
            // that extra piece.
            if (weak[k] && lastSlot != -2 && HasGlyph(Pick(Slot(*fam, lastSlot), cs.Bold, cs.Italic), c))
                slot = lastSlot;
            else
                slot = ChooseSlot(*fam, c, scripts[k], cs.Bold, cs.Italic);
            lastSlot = slot;
            const FontId font = Pick(Slot(*fam, slot), cs.Bold, cs.Italic);
            // Neighbouring characters mostly share font and size, so this memo spares a GetSized
            // lookup for them.
            if (font != memoFont || cs.Pixels != memoPixels) {
                memoFont = font;
                memoPixels = cs.Pixels;
                memoFace = Valid(font) ? GetSized(font, cs.Pixels) : NO_FACE;
            }
            faces[k] = memoFace;
        }

        // Pieces.
        const size_t firstPiece = pieces.size();
        for (uint32_t k = 0; k < len;) {
            const uint32_t i = paraStart + k;
            Piece p;
            p.Begin = i;
            p.Level = levels[k];
            p.Script = scripts[k];
            p.Face = faces[k];
            p.Pixels = styleAt(i).Pixels;
            p.Sprite = text[i] == SPRITE_CHAR ? spriteAt(i) : -1;
            uint32_t e = k + 1;
            if (p.Sprite < 0) {
                // The piece grows until something that matters to shaping or breaking changes.
                // Colour and link are not compared, so a ligature can span a colour change. Size
                // is compared as well as face because characters with NO_FACE share that value
                // whatever their size.
                while (e < len) {
                    const uint32_t j = paraStart + e;
                    if (breaks[j - 1] == LINEBREAK_ALLOWBREAK || levels[e] != p.Level || faces[e] != p.Face ||
                        scripts[e] != p.Script || styleAt(j).Pixels != p.Pixels ||
                        (text[j] == SPRITE_CHAR && spriteAt(j) >= 0) ||
                        std::binary_search(markAt.begin(), markAt.end(), j))
                        break;
                    ++e;
                }
            }
            p.End = paraStart + e;
            // The last piece of a paragraph counts as breakable, which closes the final unit that
            // BreakLines collects.
            p.BreakAfter = e == len || breaks[p.End - 1] == LINEBREAK_ALLOWBREAK;
            if (p.Sprite >= 0) {
                const Metrics m = MetricsFor(fam, p.Pixels);
                // A picture is a square as high as the ascent and descent of its text size: 19 and
                // 5 give a side of 24.
                p.Width = std::round(m.Ascent + m.Descent);
            } else if (p.Face != NO_FACE) {
                // Odd bidi levels are right to left, so the lowest bit is the direction flag.
                p.Run =
                    Shape(text.data() + p.Begin, p.End - p.Begin, p.Face, p.Level & 1, p.Script, language);
                p.Width = p.Run->Advance;
            }
            pieces.push_back(std::move(p));
            k = e;
        }
        const size_t endPiece = pieces.size();
        paragraphs.push_back({paraStart, paraEnd, baseLevel, firstPiece, endPiece});
        if (paraEnd >= n) break;
        paraStart = paraEnd + 1;
    }
    return result;
}

namespace {
// NaN and infinity become 20 before rounding. Whole pixels also keep down the number of sized
// faces: 13.6 and 14.2 share the face for 14.
int ClampPixels(float px) {
    return std::clamp(int(std::lround(std::isfinite(px) ? px : 20.0f)), MIN_PIXELS, MAX_PIXELS);
}
} // namespace

// The steps of a layout share this state: styles, then the itemised and shaped pieces, then the
// broken lines, their vertical places, and last the emitted quads and boxes.
struct TextLayoutEngine::Impl::RunState {
    RunState(const RichText& text, const TextStyle& s, float width, float height, bool emit)
        : rt(text), style(s), boxWidth(width), boxHeight(height), emitGlyphs(emit) {}
    // Text and style are held by reference and must outlive the layout run.
    const RichText& rt;
    const TextStyle& style;
    float boxWidth, boxHeight;
    bool emitGlyphs;
    TextLayout out;
    const Family* fam = nullptr;
    uint32_t n = 0;
    bool boundedWidth = false, wrap = false;
    hb_language_t language = HB_LANGUAGE_INVALID;
    int basePixels = 20;
    std::vector<CharStyle> styles; // resolved style of each character: styles[styleOf[i]]
    std::vector<uint16_t> styleOf;
    std::shared_ptr<const Itemized> items;
    std::vector<BuiltLine> lines;
    std::vector<LineGeometry> geo;
    float yOffset = 0, W = 0, spacing = 1;
    // A position at or past the end of the text gets the label's own style, which also serves
    // empty text.
    const CharStyle& StyleAt(uint32_t i) const { return styles[i < n ? styleOf[i] : 0]; }
};

TextLayout TextLayoutEngine::Impl::Run(const RichText& rt, const TextStyle& style, float boxWidth,
                                       float boxHeight, bool emitGlyphs) {
    RunState st(rt, style, boxWidth, boxHeight, emitGlyphs);
    ResolveStyles(st);
    ItemiseAndShape(st);
    BreakLines(st);
    PlaceLines(st);
    EmitLines(st);
    st.out.LinkIds = rt.LinkIds;
    return std::move(st.out);
}

// Itemise, part one: the style of every character from the label's style and the spans.
void TextLayoutEngine::Impl::ResolveStyles(RunState& st) {
    const RichText& rt = st.rt;
    const TextStyle& style = st.style;
    TextLayout& out = st.out;
    out.SourceSize = uint32_t(rt.SourceSize);
    out.AtlasGeneration = Atlas.Generation();
    const auto n = st.n = uint32_t(rt.Text.size());
    st.fam = FindFamily(style.Family);
    // The memo is not keyed by family, so it starts empty for each layout. One slot for each size
    // from 0 to MAX_PIXELS allows direct indexing.
    MetricsMemo.assign(MAX_PIXELS + 1, {false, {}});
    if (st.emitGlyphs) out.Glyphs.reserve(n);
    out.Chars.reserve(n);
    // An infinite, NaN or negative width counts as unbounded, which also switches wrapping off.
    st.boundedWidth = std::isfinite(st.boxWidth) && st.boxWidth >= 0;
    st.wrap = style.Wrap && st.boundedWidth;
    st.language =
        style.Language.empty() ? HB_LANGUAGE_INVALID : hb_language_from_string(style.Language.c_str(), -1);
    const int basePixels = st.basePixels = ClampPixels(style.Size);
    std::vector<CharStyle>& styles = st.styles;
    std::vector<uint16_t>& styleOf = st.styleOf;
    styleOf.assign(n, 0);
    // Index 0 is the label's own style; characters outside the spans keep it.
    styles.push_back({style.Bold, style.Italic, style.Strikethrough, style.Color, basePixels});
    // A span's style is built from the label's, not from another span's. Where spans overlap, the
    // later one replaces the earlier one completely for the shared characters.
    for (const RichSpan& span : rt.Spans) {
        CharStyle cs{style.Bold || span.Bold, style.Italic || span.Italic,
                     style.Strikethrough || span.Strikethrough, span.Color.value_or(style.Color), basePixels};
        // A span colour given without alpha takes the label's alpha, so a half-transparent label
        // stays evenly transparent.
        if (span.Color && !span.ColorAlpha) cs.Color.A = style.Color.A;
        // A size in pixels wins over a percentage. The percentage refers to the label's size: 150
        // percent of 20 gives 30.
        if (span.SizePixels > 0)
            cs.Pixels = ClampPixels(span.SizePixels);
        else if (span.SizePercent > 0)
            cs.Pixels = ClampPixels(style.Size * span.SizePercent / 100.0f);
        cs.Underline = span.Underline;
        cs.Link = span.Link;
        if (span.Script != 0) {
            // Scripts are smaller and stand above or below the baseline of the text around them.
            const float around = float(cs.Pixels);
            // Around text of size 20 a script is drawn at 14. The shift is taken from the
            // surrounding 20, not from 14: 7 pixels up for a superscript, 3.6 rounded to 4 pixels
            // down for a subscript.
            cs.Pixels = ClampPixels(around * 0.7f);
            cs.Shift = std::round(span.Script > 0 ? -0.35f * around : 0.18f * around);
        }
        // The limit keeps the largest index within the uint16_t entries of styleOf.
        if (styles.size() < 65535) styles.push_back(cs);
        for (uint32_t i = span.Begin; i < std::min(span.End, n); ++i)
            styleOf[i] = uint16_t(styles.size() - 1);
    }
}

// Itemise and shape: pieces of one face, level and script between break opportunities, shaped;
// cached by everything they depend on.
void TextLayoutEngine::Impl::ItemiseAndShape(RunState& st) {
    const RichText& rt = st.rt;
    const TextStyle& style = st.style;
    const std::u32string& text = rt.Text;
    const int basePixels = st.basePixels;
    // Everything up to line breaking depends on the text and the font choice only, not on the
    // rectangle or the colours: relayout of an unchanged text starts from the cached pieces.
    std::u32string key;
    {
        // Strings end with a 0 and lists start with their count, so neighbouring fields cannot run
        // together: family "ab" with language "c" differs from "a" with "bc". The text goes last
        // and needs no end mark.
        auto put = [&](uint32_t v) { key.push_back(char32_t(v)); };
        auto putFloat = [&](float f) { put(std::bit_cast<uint32_t>(f)); };
        put(uint32_t(basePixels));
        put(style.Bold);
        put(style.Italic);
        put(uint32_t(style.Direction));
        for (char c : style.Family)
            put(uint8_t(c));
        put(0);
        for (char c : style.Language)
            put(uint8_t(c));
        put(0);
        put(uint32_t(rt.Spans.size()));
        // Span colour, underline, strikethrough and link are left out because the pieces do not
        // depend on them; ResolveStyles computes them anew for each layout. Sprites count by
        // position alone, as their width follows from the font size.
        for (const RichSpan& span : rt.Spans) {
            put(span.Begin);
            put(span.End);
            put(span.Bold | (span.Italic << 1));
            putFloat(span.SizePixels);
            putFloat(span.SizePercent);
            put(uint32_t(span.Script + 1));
        }
        put(uint32_t(rt.Sprites.size()));
        for (const RichSprite& sprite : rt.Sprites)
            put(sprite.Position);
        put(uint32_t(rt.Indents.size()));
        for (const RichIndent& indent : rt.Indents)
            put(indent.Position);
        key.append(text);
    }
    std::shared_ptr<const Itemized>& items = st.items;
    if (const auto it = ItemizeCache.find(key); it != ItemizeCache.end()) {
        ++Counters.ItemizeCacheHits;
        items = it->second;
    } else {
        items = Itemize(rt, style, st.fam, st.styles, st.styleOf, st.language);
        // The test runs before the new text is counted, so the cache can exceed the limit by one
        // text. Clearing does not harm this layout, whose items pointer holds its own reference.
        if (ItemizedPieces > MAX_ITEMIZED_PIECES) {
            ItemizeCache.clear();
            ItemizedPieces = 0;
        }
        // The extra 1 makes texts without any piece count towards the limit too.
        ItemizedPieces += items->Pieces.size() + 1;
        ItemizeCache.emplace(std::move(key), items);
    }
}

// Break: greedy line breaking at the pieces' break opportunities, with indent marks.
void TextLayoutEngine::Impl::BreakLines(RunState& st) {
    const RichText& rt = st.rt;
    const uint32_t n = st.n;
    const bool boundedWidth = st.boundedWidth, wrap = st.wrap;
    const float boxWidth = st.boxWidth;
    const std::vector<Piece>& pieces = st.items->Pieces;
    const auto& items = st.items;
    auto styleAt = [&st](uint32_t i) -> const CharStyle& { return st.StyleAt(i); };
    // Indent marks in pixels, by position.
    std::vector<std::pair<uint32_t, float>> marks;
    // Em uses the font size at the mark's position and Percent the box width: 10 percent of 300 is
    // 30. Without a bounded width there is nothing to take a percentage of, so the indent is 0.
    for (const RichIndent& m : rt.Indents) {
        float px = m.Amount;
        if (m.Unit == EIndentUnit::Em)
            px = m.Amount * float(styleAt(std::min(m.Position, n ? n - 1 : 0)).Pixels);
        else if (m.Unit == EIndentUnit::Percent)
            px = boundedWidth ? m.Amount * boxWidth / 100.0f : 0.0f;
        marks.emplace_back(m.Position, px);
    }
    std::vector<BuiltLine>& lines = st.lines;
    // One scratch list for every break opportunity's items: a fresh one each time was an
    // allocation per word of every text measured.
    std::vector<LineItem> pending;
    float indent = 0;
    size_t markCursor = 0;
    // Uses up the marks in order; the last one passed sets the indent. That indent stays in force
    // over later lines and paragraphs until another mark replaces it. The return value tells
    // whether a mark was passed.
    auto applyMarksUpTo = [&](uint32_t pos) {
        bool any = false;
        while (markCursor < marks.size() && marks[markCursor].first <= pos) {
            indent = marks[markCursor++].second;
            any = true;
        }
        return any;
    };

    for (const Paragraph& para : items->Paragraphs) {
        const uint32_t paraStart = para.Start, paraEnd = para.End;
        const uint8_t baseLevel = para.BaseLevel;
        const size_t firstPiece = para.FirstPiece, endPiece = para.EndPiece;

        // Greedy line breaking at the pieces' break opportunities.
        auto trailingOf = [&](size_t a, size_t b) { // whitespace that would hang at the end of [a, b]
            float t = 0;
            // Walks back from the last piece. A piece of pure whitespace adds its advance and lets
            // the walk go on, a piece with text adds its tail and ends the walk, and a piece
            // without a run, such as a sprite, ends it at once.
            for (size_t q = b + 1; q-- > a;) {
                const Piece& p = pieces[q];
                if (!p.Run) break;
                t += p.Run->TrailingAdvance;
                if (p.Run->TrailingStart > 0) break;
            }
            return t;
        };
        size_t i = firstPiece;
        bool firstOfParagraph = true;
        // The body runs at least once, so a paragraph without pieces still produces an empty line
        // that takes up height and can hold a caret.
        do {
            BuiltLine line;
            line.ParagraphStart = firstOfParagraph;
            firstOfParagraph = false;
            line.BaseLevel = baseLevel;
            line.Pixels = styleAt(paraStart < n ? paraStart : (n ? n - 1 : 0)).Pixels;
            if (paraStart == paraEnd && paraStart < n) line.Pixels = styleAt(paraStart).Pixels;
            // Marks at or before the line's first character decide StartIndent. Marks further on
            // are met while the units are measured and become gaps inside the line.
            applyMarksUpTo(i < endPiece ? pieces[i].Begin : paraStart);
            line.StartIndent = indent;
            line.Begin = i < endPiece ? pieces[i].Begin : paraStart;
            float pen = indent;
            size_t j = i;
            while (j < endPiece) {
                size_t k = j;
                // The pieces j to k form the smallest unit that can move to the next line. A word
                // set in two fonts is two pieces but one unit, so it is not torn apart between
                // them.
                while (k + 1 < endPiece && !pieces[k].BreakAfter)
                    ++k;
                // Measuring a unit already consumes its marks. If the unit then does not fit, both
                // values are restored so that the next line meets the same marks again.
                const float savedIndent = indent;
                const size_t savedCursor = markCursor;
                pending.clear();
                float tmp = pen;
                for (size_t q = j; q <= k; ++q) {
                    // A mark inside a line works like a tab stop. With the pen at 30 and an indent
                    // of 50 a gap of 20 is added; with the pen at 60 there is no gap, but the
                    // following lines still use the new indent.
                    if (applyMarksUpTo(pieces[q].Begin) && indent > tmp) {
                        pending.push_back({-1, indent - tmp, baseLevel, false});
                        tmp = indent;
                    }
                    pending.push_back({int(q), pieces[q].Width, pieces[q].Level, false});
                    tmp += pieces[q].Width;
                }
                // A line that is still empty accepts its unit whatever the width, so i advances
                // and the outer loop ends; an overlong word sticks out of the box. The tail of
                // spaces is not counted: at pen 60 a unit of 48 with 5 of trailing space needs
                // 103, which fits into 105.
                if (wrap && !line.Items.empty() && tmp - trailingOf(j, k) > boxWidth + 0.01f) {
                    indent = savedIndent;
                    markCursor = savedCursor;
                    break;
                }
                line.Items.insert(line.Items.end(), pending.begin(), pending.end());
                pen = tmp;
                j = k + 1;
            }
            line.SoftEnd = j < endPiece;
            line.End = j < endPiece ? pieces[j].Begin : paraEnd;
            // Whitespace at a wrapped line's end hangs: not drawn, not counted.
            float content = pen - line.StartIndent;
            // A paragraph's last line is not trimmed, so spaces typed at its end still widen
            // Content. On a wrapped line the loop removes the same whitespace that trailingOf
            // allowed for.
            if (line.SoftEnd) {
                for (size_t q = line.Items.size(); q-- > 0;) {
                    LineItem& item = line.Items[q];
                    if (item.PieceIndex < 0) break;
                    const Piece& p = pieces[size_t(item.PieceIndex)];
                    if (!p.Run) break;
                    item.CutTrailing = true;
                    item.Width -= p.Run->TrailingAdvance;
                    content -= p.Run->TrailingAdvance;
                    if (p.Run->TrailingStart > 0) break;
                    // Reached only for a piece that is whitespace throughout. Giving it the
                    // paragraph's level follows bidi rule L1, so VisualOrder puts it at the line's
                    // end and not in the middle of opposite-direction text.
                    item.Level = baseLevel;
                }
            }
            line.Content = std::max(0.0f, content);
            lines.push_back(std::move(line));
            i = j;
        } while (i < endPiece);

        applyMarksUpTo(paraEnd);
    }
}

// Place: each line's vertical metrics and top, truncation, and the box the lines align in.
void TextLayoutEngine::Impl::PlaceLines(RunState& st) {
    const TextStyle& style = st.style;
    TextLayout& out = st.out;
    const Family* fam = st.fam;
    const bool boundedWidth = st.boundedWidth;
    const float boxWidth = st.boxWidth, boxHeight = st.boxHeight;
    const std::vector<Piece>& pieces = st.items->Pieces;
    std::vector<BuiltLine>& lines = st.lines;
    // Vertical metrics and truncation.
    std::vector<LineGeometry>& geo = st.geo;
    float y = 0;
    st.spacing = std::isfinite(style.LineSpacing) && style.LineSpacing > 0 ? style.LineSpacing : 1.0f;
    for (size_t l = 0; l < lines.size(); ++l) {
        // These metrics stand for a line without pieces. The first piece replaces them instead of
        // being compared with them, so a large first word does not heighten the smaller lines that
        // wrap after it.
        Metrics m = MetricsFor(fam, lines[l].Pixels);
        bool first = true;
        for (const LineItem& item : lines[l].Items) {
            if (item.PieceIndex < 0) continue;
            const Metrics pm = MetricsFor(fam, pieces[size_t(item.PieceIndex)].Pixels);
            if (first) {
                m = pm;
                first = false;
            } else {
                m.Ascent = std::max(m.Ascent, pm.Ascent);
                m.Descent = std::max(m.Descent, pm.Descent);
                m.LineHeight = std::max(m.LineHeight, pm.LineHeight);
            }
        }
        // Line steps are rounded so that tops keep whole-pixel distances: a height of 23 at
        // spacing 1.5 is 34.5 and moves the next line down by 35.
        if (l > 0) y += std::round(geo.back().M.LineHeight * st.spacing);
        if (l > 0 && lines[l].ParagraphStart && style.ParagraphSpacing > 0)
            y += std::round(style.ParagraphSpacing);
        // The fit is judged by ascent and descent, without the extra leading. The first line that
        // does not fit ends the layout, and lines is cut to the length of geo because later steps
        // index both with the same l.
        if (style.Overflow == EOverflow::Truncate && std::isfinite(boxHeight) && l > 0 &&
            y + m.Ascent + m.Descent > boxHeight + 0.5f) {
            out.Truncated = true;
            lines.resize(l);
            break;
        }
        geo.push_back({m, y});
    }
    // The loop exempts the first line, so it is tested here. If even that one is too tall, no line
    // is kept and the layout comes out empty but marked as truncated.
    if (style.Overflow == EOverflow::Truncate && std::isfinite(boxHeight) && !geo.empty() &&
        geo[0].M.Ascent + geo[0].M.Descent > boxHeight + 0.5f) {
        out.Truncated = true;
        lines.clear();
        geo.clear();
    }
    float total = 0;
    // Line spacing acts between lines only, so nothing is added below the last one.
    if (!geo.empty())
        total =
            geo.back().Top + std::max(geo.back().M.LineHeight, geo.back().M.Ascent + geo.back().M.Descent);
    out.Height = total;
    float& yOffset = st.yOffset;
    // Text taller than the box gives a negative offset: it then overflows on both sides when
    // centred, and at the top when aligned to the bottom.
    if (std::isfinite(boxHeight)) {
        if (style.VerticalAlignment == EVerticalAlignment::Middle)
            yOffset = std::round((boxHeight - total) / 2);
        else if (style.VerticalAlignment == EVerticalAlignment::Bottom)
            yOffset = std::round(boxHeight - total);
    }

    float widest = 0;
    for (const BuiltLine& line : lines)
        widest = std::max(widest, line.Content + line.StartIndent);
    out.Width = widest;
    // Without a bounded width the lines are aligned against the widest of them.
    st.W = boundedWidth ? boxWidth : widest;
}

// Emit: horizontal placement in visual order, and the glyph, sprite, strike, underline and link
// quads and character boxes.
void TextLayoutEngine::Impl::EmitLines(RunState& st) {
    // Horizontal placement in visual order, line by line.
    EmitScratch scratch;
    // Lines fill Boxes in visual order but at each character's text position. The copy into Chars
    // below then runs in text order, which TextLayout::CaretAt needs for its binary search.
    scratch.Boxes.resize(st.n);
    scratch.Placed.assign(st.n, false);
    for (size_t l = 0; l < st.lines.size(); ++l)
        EmitLine(st, l, scratch);
    for (uint32_t c = 0; c < st.n; ++c)
        if (scratch.Placed[c]) st.out.Chars.push_back(scratch.Boxes[c]);
}

namespace {
// Visual order of a line's items (rule L2: reverse runs from the highest level down to the lowest
// odd one).
std::vector<size_t> VisualOrder(const BuiltLine& line) {
    std::vector<size_t> order(line.Items.size());
    for (size_t q = 0; q < order.size(); ++q)
        order[q] = q;
    uint8_t maxLevel = 0, minOdd = 255;
    for (const LineItem& item : line.Items) {
        maxLevel = std::max(maxLevel, item.Level);
        if (item.Level & 1) minOdd = std::min(minOdd, item.Level);
    }
    // Items with levels 0 1 1 0 come out as 0 2 1 3. With levels 1 2 1 the middle item is turned
    // first on its own, then all three together, giving 2 1 0. If no level is odd, minOdd stays
    // 255 and the order is left alone.
    for (int lvl = maxLevel; lvl >= int(minOdd) && lvl > 0; --lvl) {
        for (size_t a = 0; a < order.size();) {
            if (line.Items[order[a]].Level < lvl) {
                ++a;
                continue;
            }
            size_t b = a;
            while (b < order.size() && line.Items[order[b]].Level >= lvl)
                ++b;
            std::reverse(order.begin() + long(a), order.begin() + long(b));
            a = b;
        }
    }
    return order;
}
} // namespace

// Strike, underline and link boxes of one line; a box that continues the last one in the same
// colour (or link) extends it.
struct TextLayoutEngine::Impl::LineDecorations {
    TextLayout& out;
    const LineInfo& info;
    // The open pointers refer to the last element of the vectors in out and are set again after
    // each append, since growth may move the elements. Nothing else may append to those vectors
    // while a line is being emitted.
    StrikeLine* openStrike = nullptr;
    float strikeEnd = 0;
    StrikeLine* openUnder = nullptr;
    float underEnd = 0;
    LinkBox* openLink = nullptr;

    void Strike(float x0, float x1, const CharStyle& cs, const Metrics& pm) {
        const Rect r{x0, std::round(info.Baseline - pm.StrikeTop), x1 - x0, pm.StrikeThickness};
        Extend(out.Strikes, openStrike, strikeEnd, r, x0, x1, cs);
    }
    void Underline(float x0, float x1, const CharStyle& cs, const Metrics& pm) {
        const float thick = std::max(1.0f, pm.StrikeThickness);
        // The line lies 35 percent of the descent below the baseline, at least one pixel, and
        // moves with the shift of a superscript or subscript. A descent of 6 gives 2.1, which the
        // rounding settles on a whole pixel.
        const Rect r{x0, std::round(info.Baseline + cs.Shift + std::max(1.0f, pm.Descent * 0.35f)), x1 - x0,
                     thick};
        Extend(out.Underlines, openUnder, underEnd, r, x0, x1, cs);
    }
    void Link(float x0, float x1, const CharStyle& cs) {
        if (cs.Link < 0) return;
        // Glyphs arrive from left to right, so a link's box grows as long as each one starts where
        // the last ended. Other text in between, as bidi reordering can cause, starts a second box
        // with the same link number.
        if (openLink && openLink->Link == cs.Link && std::abs(openLink->Bounds.Right() - x0) < 0.01f) {
            openLink->Bounds.Width = x1 - openLink->Bounds.X;
            return;
        }
        out.Links.push_back({cs.Link, {x0, info.Top, x1 - x0, info.Height}});
        openLink = &out.Links.back();
    }

private:
    static void Extend(std::vector<StrikeLine>& all, StrikeLine*& open, float& end, const Rect& r, float x0,
                       float x1, const CharStyle& cs) {
        // Position and thickness must match as well as colour, so a change of font size that moves
        // or thickens the line starts a new one.
        if (open && std::abs(end - x0) < 0.01f && open->Color == cs.Color && open->Bounds.Y == r.Y &&
            open->Bounds.Height == r.Height) {
            open->Bounds.Width = x1 - open->Bounds.X;
        } else {
            all.push_back({r, cs.Color});
            open = &all.back();
        }
        end = x1;
    }
};

// A line's vertical metrics and the text it holds.
LineInfo TextLayoutEngine::Impl::LineFrame(const RunState& st, size_t l) const {
    const RichText& rt = st.rt;
    const BuiltLine& line = st.lines[l];
    const Metrics& m = st.geo[l].M;
    LineInfo info;
    info.Top = st.geo[l].Top + st.yOffset;
    info.Ascent = m.Ascent;
    info.Descent = m.Descent;
    info.Height = std::round(m.LineHeight * st.spacing);
    // Spare line height is split evenly above and below the text: ascent 19, descent 5 and line
    // height 28 put the baseline 21 below the top. Extra height from line spacing goes below and
    // does not move the baseline.
    info.Baseline = std::round(info.Top + m.Ascent + std::max(0.0f, m.LineHeight - m.Ascent - m.Descent) / 2);
    info.Width = line.Content;
    info.RightToLeft = line.BaseLevel & 1;
    // Begin can equal the text length, on an empty line after a final break, so SourceOffsets
    // needs one entry more than Text. Since a line ends where the next begins, its break character
    // or hanging spaces belong to it.
    info.Begin = rt.SourceOffsets[line.Begin];
    info.End = l + 1 < st.lines.size() ? rt.SourceOffsets[st.lines[l + 1].Begin] : uint32_t(rt.SourceSize);
    return info;
}

// Where the line starts, and what each space gains on a justified line.
TextLayoutEngine::Impl::LinePlacement TextLayoutEngine::Impl::AlignLine(const RunState& st,
                                                                        const BuiltLine& line) const {
    const bool rtl = line.BaseLevel & 1;
    const std::vector<Piece>& pieces = st.items->Pieces;
    EHorizontalAlignment align = st.style.HorizontalAlignment;
    if (align == EHorizontalAlignment::Start)
        align = rtl ? EHorizontalAlignment::Right : EHorizontalAlignment::Left;
    else if (align == EHorizontalAlignment::End)
        align = rtl ? EHorizontalAlignment::Left : EHorizontalAlignment::Right;
    // The start indent is taken from the side where reading begins. In a box of 200, a
    // right-to-left line with an indent of 20 and content of 100 that is aligned right starts at
    // 80 and ends at 180.
    const float boxLeft = rtl ? 0 : line.StartIndent;
    const float boxRight = rtl ? st.W - line.StartIndent : st.W;
    LinePlacement at{boxLeft, 0};
    if (align == EHorizontalAlignment::Right)
        at.X = boxRight - line.Content;
    else if (align == EHorizontalAlignment::Center)
        at.X = boxLeft + (boxRight - boxLeft - line.Content) / 2;
    else if (align == EHorizontalAlignment::Justified && line.SoftEnd && st.boundedWidth) {
        int spaces = 0;
        for (const LineItem& item : line.Items) {
            if (item.PieceIndex < 0 || !pieces[size_t(item.PieceIndex)].Run) continue;
            const Piece& p = pieces[size_t(item.PieceIndex)];
            // Counts only spaces that will be drawn; those hanging past the wrap would take a
            // share that nobody sees. A slack of 12 over 4 spaces adds 3 pixels to each.
            for (const ShapedGlyph& g : p.Run->Glyphs)
                if (st.rt.Text[p.Begin + g.Cluster] == U' ' &&
                    !(item.CutTrailing && g.Cluster >= p.Run->TrailingStart))
                    ++spaces;
        }
        const float slack = boxRight - boxLeft - line.Content;
        if (spaces > 0 && slack > 0) at.SpaceExtra = slack / float(spaces);
    }
    // A whole-pixel start gives equal text the same rounding of glyph positions from line to line.
    at.X = std::round(at.X);
    return at;
}

// An inline picture: its quad, strike and character box.
void TextLayoutEngine::Impl::EmitSprite(RunState& st, size_t l, const Piece& p, float& x,
                                        LineDecorations& deco, EmitScratch& scratch) {
    const RichText& rt = st.rt;
    const CharStyle& cs = st.StyleAt(p.Begin);
    const Metrics pm = MetricsFor(st.fam, p.Pixels);
    SpriteQuad sq;
    sq.SpriteIndex = rt.Sprites[size_t(p.Sprite)].Index;
    // From the ascent line down, a side of ascent plus descent reaches to the descent line, so the
    // picture fills the height of the text beside it.
    sq.Dest = {x, std::round(deco.info.Baseline - pm.Ascent), p.Width, p.Width};
    if (rt.Sprites[size_t(p.Sprite)].Tint) sq.Tint = cs.Color;
    sq.Index = rt.SourceOffsets[p.Begin];
    // Measuring needs no quads, but the box and the pen movement below are needed in both cases.
    if (st.emitGlyphs) st.out.Sprites.push_back(sq);
    if (cs.Strike) deco.Strike(x, x + p.Width, cs, pm);
    scratch.Boxes[p.Begin] = {sq.Index, uint32_t(l), x, x + p.Width, bool(p.Level & 1)};
    scratch.Placed[p.Begin] = true;
    x += p.Width;
}

// A shaped run: glyph quads and decorations, then character boxes (the characters of a cluster,
// as in ligatures and marks, share its width evenly).
void TextLayoutEngine::Impl::EmitRun(RunState& st, size_t l, const LineItem& item, const Piece& p,
                                     float spaceExtra, float& x, LineDecorations& deco,
                                     EmitScratch& scratch) {
    const RichText& rt = st.rt;
    const uint32_t plen = p.End - p.Begin;
    std::vector<float>& minX = scratch.MinX;
    std::vector<float>& maxX = scratch.MaxX;
    // An infinite value marks a character that no glyph names as its cluster; the box loop below
    // relies on it.
    minX.assign(plen, INFINITY);
    maxX.assign(plen, -INFINITY);
    const Metrics pm = MetricsFor(st.fam, p.Pixels);
    for (const ShapedGlyph& g : p.Run->Glyphs) {
        if (item.CutTrailing && g.Cluster >= p.Run->TrailingStart) continue;
        const uint32_t ci = p.Begin + g.Cluster;
        float advance = g.Advance;
        // The test for U+0020 must match the one AlignLine counts with, or the widened spaces
        // would not add up to the slack.
        if (spaceExtra > 0 && rt.Text[ci] == U' ') advance += spaceExtra;
        // Looked up for each glyph because one piece can hold several colours and links. A
        // ligature takes the style of the character its cluster points to.
        const CharStyle& cs = st.StyleAt(ci);
        if (st.emitGlyphs) {
            const AtlasGlyph* ag = Rasterise(p.Face, g.Glyph);
            if (ag && !ag->Source.Empty()) {
                GlyphQuad gq;
                gq.Page = ag->Page;
                gq.Source = {float(ag->Source.X), float(ag->Source.Y), float(ag->Source.Width),
                             float(ag->Source.Height)};
                // Glyphs are placed on whole pixels so that their bitmaps stay sharp. The pen x
                // itself is not rounded, so rounding errors do not pile up along the line.
                // BearingY counts upwards from the baseline and is therefore subtracted.
                gq.Dest = {std::round(x + g.OffsetX) + float(ag->BearingX),
                           deco.info.Baseline + cs.Shift - std::round(g.OffsetY) - float(ag->BearingY),
                           float(ag->Source.Width), float(ag->Source.Height)};
                gq.Color = cs.Color;
                gq.Index = rt.SourceOffsets[ci];
                gq.Glyph = g.Glyph;
                st.out.Glyphs.push_back(gq);
            }
        }
        if (cs.Strike && advance > 0) deco.Strike(x, x + advance, cs, pm);
        if (cs.Underline && advance > 0) deco.Underline(x, x + advance, cs, pm);
        if (advance > 0) deco.Link(x, x + advance, cs);
        // A cluster can have several glyphs, such as a letter and its mark, so its extent is
        // gathered over all of them.
        minX[g.Cluster] = std::min(minX[g.Cluster], x);
        maxX[g.Cluster] = std::max(maxX[g.Cluster], x + advance);
        x += advance;
    }
    const bool prtl = p.Level & 1;
    for (uint32_t c = 0; c < plen;) {
        // Characters before the first cluster that was drawn, such as a piece made of hanging
        // spaces, get their boxes from EmitLine instead.
        if (!std::isfinite(minX[c])) {
            ++c;
            continue;
        }
        uint32_t e = c + 1;
        while (e < plen && !std::isfinite(minX[e]))
            ++e;
        // Hanging whitespace in the cluster run has no glyphs: leave it for the end edge.
        uint32_t count = e - c;
        // Skipped glyphs leave their characters without an extent, so they look like part of the
        // cluster before them. In "ab " with the space hanging, b would share its width with it (c
        // is 1, e is 3); the limit at TrailingStart 2 brings count back to 1.
        if (item.CutTrailing && e > p.Run->TrailingStart)
            count = std::max<uint32_t>(1, std::min(e, p.Run->TrailingStart) - c);
        const float w = (maxX[c] - minX[c]) / float(count);
        for (uint32_t k = 0; k < count; ++k) {
            // A cluster from 10 to 22 with three characters gives boxes starting at 10, 14 and 18.
            // Right to left the first character is the rightmost, so the order is 18, 14, 10.
            const float left = prtl ? maxX[c] - float(k + 1) * w : minX[c] + float(k) * w;
            scratch.Boxes[p.Begin + c + k] = {rt.SourceOffsets[p.Begin + c + k], uint32_t(l), left, left + w,
                                              prtl};
            scratch.Placed[p.Begin + c + k] = true;
        }
        c = e;
    }
}

// One line: its frame and alignment, then its items in visual order, then the characters left
// without a box (break characters, hanging spaces), which sit at its end edge.
void TextLayoutEngine::Impl::EmitLine(RunState& st, size_t l, EmitScratch& scratch) {
    const BuiltLine& line = st.lines[l];
    LineInfo info = LineFrame(st, l);
    const LinePlacement at = AlignLine(st, line);
    info.X = at.X;
    float x = at.X;
    // deco keeps a reference to info and reads its baseline, top and height, so info must stay
    // alive and those values settled until the items are emitted.
    LineDecorations deco{st.out, info};
    for (size_t q : VisualOrder(line)) {
        const LineItem& item = line.Items[q];
        // An indent gap moves the pen and leaves no box, as no character belongs to it.
        if (item.PieceIndex < 0) {
            x += item.Width;
            continue;
        }
        const Piece& p = st.items->Pieces[size_t(item.PieceIndex)];
        if (p.Sprite >= 0)
            EmitSprite(st, l, p, x, deco, scratch);
        else if (p.Run)
            EmitRun(st, l, item, p, at.SpaceExtra, x, deco, scratch);
    }
    const float endEdge = info.RightToLeft ? info.X : info.X + line.Content;
    // After truncation the last kept line runs to the end of the text, so the characters of
    // dropped lines also get zero-width boxes at its end edge.
    const uint32_t lineEndText = l + 1 < st.lines.size() ? st.lines[l + 1].Begin : st.n;
    for (uint32_t c = line.Begin; c < lineEndText && c < st.n; ++c)
        if (!scratch.Placed[c]) {
            scratch.Boxes[c] = {st.rt.SourceOffsets[c], uint32_t(l), endEdge, endEdge, info.RightToLeft};
            scratch.Placed[c] = true;
        }
    st.out.Lines.push_back(info);
}

namespace {
// The text up to (not including) index k, then "…" in the style of the character before it.
RichText CutWithEllipsis(const RichText& rt, uint32_t k) {
    RichText cut;
    cut.Text = rt.Text.substr(0, k);
    cut.Text.push_back(U'\u2026');
    cut.SourceOffsets.assign(rt.SourceOffsets.begin(), rt.SourceOffsets.begin() + k);
    // The "…" takes the source offset of the first character cut away, so a click on it lands at
    // the cut. The closing entry keeps SourceOffsets one longer than Text, as LineFrame requires.
    const uint32_t at = k < rt.SourceOffsets.size() ? rt.SourceOffsets[k] : uint32_t(rt.SourceSize);
    cut.SourceOffsets.push_back(at);
    cut.SourceOffsets.push_back(uint32_t(rt.SourceSize));
    cut.SourceSize = rt.SourceSize;
    for (RichSpan span : rt.Spans) {
        // Stopping here relies on spans sorted by Begin.
        if (span.Begin >= k) break;
        span.End = std::min(span.End, k);
        cut.Spans.push_back(span);
    }
    if (!cut.Spans.empty())
        cut.Spans.back().End = k + 1;
    else {
        RichSpan all;
        all.End = k + 1;
        cut.Spans.push_back(all);
    }
    for (const RichSprite& sprite : rt.Sprites)
        if (sprite.Position < k) cut.Sprites.push_back(sprite);
    for (const RichIndent& indent : rt.Indents)
        if (indent.Position <= k) cut.Indents.push_back(indent);
    cut.LinkIds = rt.LinkIds;
    return cut;
}
} // namespace

TextLayout TextLayoutEngine::Impl::Layout(const RichText& rt, const TextStyle& style, float width,
                                          float height, bool emitGlyphs) {
    TextLayout out = Run(rt, style, width, height, emitGlyphs);
    const bool boundedWidth = std::isfinite(width) && width >= 0;
    // Width counts as overflow only without wrapping. With it, a line is too wide only when a
    // single unit is, and that does not trigger the ellipsis.
    const bool tooWide = boundedWidth && !style.Wrap && out.Width > width + 0.5f;
    if (!style.Ellipsis || (!out.Truncated && !tooWide) || rt.Text.empty()) return out;
    // Shorten from the end of what still shows until the text and its "…" fit.
    uint32_t k = uint32_t(rt.Text.size());
    if (!out.Lines.empty()) {
        const uint32_t end = out.Lines.back().End;
        k = 0;
        while (k < rt.Text.size() && rt.SourceOffsets[k] < end)
            ++k;
    }
    // Each try cuts at least one character and lays the text out again in full, with unchanged
    // pieces served from the shape cache. After 400 tries, or when nothing is left to cut, the
    // first layout is returned without an ellipsis.
    for (int tries = 0; k > 0 && tries < 400; ++tries) {
        --k;
        // Spaces and breaks before the cut are dropped too, so the "…" follows a visible character
        // and does not stand alone on a new line.
        while (k > 0 && (rt.Text[k - 1] == U' ' || rt.Text[k - 1] == U'\n'))
            --k;
        TextLayout shorter = Run(CutWithEllipsis(rt, k), style, width, height, emitGlyphs);
        if (!shorter.Truncated && !(boundedWidth && !style.Wrap && shorter.Width > width + 0.5f)) {
            // The shortened text fits, so its own run reports no truncation; the flag is set by
            // hand to tell the caller that text is missing.
            shorter.Truncated = true;
            shorter.Ellipsized = true;
            return shorter;
        }
    }
    return out;
}

TextLayoutEngine::TextLayoutEngine(int atlasPageSize) : _impl(std::make_unique<Impl>(atlasPageSize)) {}
TextLayoutEngine::~TextLayoutEngine() = default;

LoadFontResult TextLayoutEngine::LoadFont(const std::filesystem::path& file) {
    return _impl->LoadFont(file);
}

void TextLayoutEngine::DefineFamily(const std::string& name, FontFaces faces) {
    // Redefining a family also drops the fallbacks added to it before, so AddFallback has to
    // follow. Shaped runs stay usable because they are keyed by sized face and not by family name.
    _impl->Families[name] = Family{faces, {}};
    _impl->ItemizeCache.clear();
}

bool TextLayoutEngine::AddFallback(const std::string& family, FontFaces faces,
                                   std::vector<std::string> scripts) {
    const auto it = _impl->Families.find(family);
    // The family must have been defined first, and the fallback needs a loaded regular face, since
    // Pick ends there when other styles are missing.
    if (it == _impl->Families.end() || !_impl->Valid(faces.Regular)) return false;
    Fallback fb{faces, {}};
    for (const std::string& s : scripts)
        fb.Scripts.push_back(hb_script_from_string(s.c_str(), int(s.size())));
    // The order of the calls is the order of the search in ChooseSlot.
    it->second.Fallbacks.push_back(std::move(fb));
    _impl->ItemizeCache.clear();
    return true;
}

std::string TextLayoutEngine::LoadDefaultFonts(const std::filesystem::path& folder) {
    std::string error;
    // After the first failure the remaining files are skipped and that first error is returned.
    // Fonts loaded up to then stay in the engine, but no family is defined from them.
    auto load = [&](const char* file) {
        if (!error.empty()) return NO_FONT;
        LoadFontResult r = LoadFont(folder / file);
        if (!r) error = r.Error;
        return r.Font;
    };
    FontFaces sans{load("DejaVuSans.ttf"), load("DejaVuSans-Bold.ttf"), load("DejaVuSans-Oblique.ttf"),
                   load("DejaVuSans-BoldOblique.ttf")};
    FontFaces arabic{load("NotoSansArabic-Regular.ttf"), load("NotoSansArabic-Bold.ttf")};
    FontFaces hebrew{load("NotoSansHebrew-Regular.ttf"), load("NotoSansHebrew-Bold.ttf")};
    if (!error.empty()) return error;
    DefineFamily("Sans", sans);
    AddFallback("Sans", arabic, {"Arab"});
    AddFallback("Sans", hebrew, {"Hebr"});
    return {};
}

TextLayout TextLayoutEngine::Layout(std::string_view text, const TextStyle& style, float width,
                                    float height) {
    return Layout(style.RichText ? RichText::Parse(text) : RichText::Plain(text), style, width, height);
}

TextLayout TextLayoutEngine::Layout(const RichText& text, const TextStyle& style, float width, float height) {
    return _impl->Layout(text, style, width, height, true);
}

PreferredSize TextLayoutEngine::Measure(const RichText& text, const TextStyle& style, float width) {
    // Calls Run directly, so the size is that of the text without an ellipsis. With emitGlyphs
    // false nothing is drawn into the atlas, yet the shaping caches are filled for the layout that
    // usually follows.
    const TextLayout l = _impl->Run(text, style, width, UNBOUNDED, false);
    return {l.Width, l.Height};
}

PreferredSize TextLayoutEngine::Measure(std::string_view text, const TextStyle& style, float width) {
    return Measure(style.RichText ? RichText::Parse(text) : RichText::Plain(text), style, width);
}

GlyphAtlas& TextLayoutEngine::Atlas() {
    return _impl->Atlas;
}

TextEngineStats TextLayoutEngine::Stats() const {
    // A copy is returned with the cache size added, so the caller's values do not change with
    // later layouts.
    TextEngineStats s = _impl->Counters;
    s.ShapeCacheEntries = _impl->ShapeCache.size();
    return s;
}

void TextLayoutEngine::ClearShapeCache() {
    _impl->ShapeCache.clear();
    // Itemised texts hold shared pointers to their shaped runs. Left in place, they would keep
    // those runs in memory and let later layouts skip shaping.
    _impl->ItemizeCache.clear();
    _impl->ItemizedPieces = 0;
}

} // namespace Orvana::Text
