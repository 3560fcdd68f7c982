/*
 * Turns formula source into glyph and rule rectangles placed around the baseline, with y down, and
 * draws them through a renderer or into a CPU image. Layout parses the source into a tree, lets
 * the builder place its items and puts the glyph bitmaps into an atlas, private or shared. A
 * source that does not parse is laid out as plain text in the error colour. Layouts hold positions
 * inside atlas pages but no pixels, so Paint and RenderImage depend on the atlas still holding
 * those glyphs. A font must be loaded before Layout gives anything to draw.
 */
#include "Orvana/Math/MathTypesetter.h"

#include "Builder.h"
#include "MathAst.h"
#include "MathFont.h"
#include "Orvana/Core/Log.h"
#include "Orvana/Render/Renderer.h"
#include "Orvana/Text/GlyphAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace Orvana::Math {

namespace {

constexpr float MIN_PIXELS = 2, MAX_PIXELS = 512;

// Atlas keys of the text layer count sized faces from 0; ours set the top bit and name the
// typesetter, so several can share one atlas.
std::atomic<uint32_t> NEXT_INSTANCE{1};

// The high bits of the lead byte tell how many continuation bytes follow. A byte that does not
// start a complete sequence yields one U+FFFD and decoding resumes at the next byte: E2 82 at the
// end of the text gives two, since 82 is then tried as a lead byte and fails too.
std::vector<char32_t> DecodeLoosely(std::string_view s) {
    // Error text is drawn as it came: bytes that are not UTF-8 show as U+FFFD.
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0 && i + size_t(extra) < s.size() + (extra == 0 ? 1 : 0);
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cb = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (cb & 0xC0) == 0x80;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c < 0x20 ? U' ' : c);
        i += size_t(extra) + 1;
    }
    return out;
}

} // namespace

struct MathTypesetter::Impl {
    // Must be declared before Build: members are initialised in declaration order, and Build is
    // constructed from it.
    MathFont Font;
    Builder Build{Font};
    Ast Tree;
    std::unique_ptr<Text::GlyphAtlas> OwnAtlas;
    Text::GlyphAtlas* Atlas = nullptr;
    uint32_t Instance = 0;
    std::unordered_map<uint32_t, uint32_t> SizeIndex; // pixels per em * 64 -> index
    bool WarnedNoFont = false;

    // Own page textures, for Paint without an uploader.
    Render::Renderer* TextureOwner = nullptr;
    std::vector<Render::TextureHandle> Pages;
    std::vector<uint64_t> PageVersions;
    uint64_t PagesGeneration = 0;
    std::vector<Render::TexturedQuad> Quads;

    // Packs a size into one number: the top bit, 11 bits of instance and 20 bits of size index.
    // Sizes are rounded to 1/64 pixel, so 40 becomes 2560, and are numbered in order of first use.
    // The first size of instance 1 gives 0x80100000.
    uint32_t SizedKey(float pixels) {
        const uint32_t q = uint32_t(std::lround(pixels * 64.0f));
        const auto it = SizeIndex.find(q);
        const uint32_t index = it != SizeIndex.end() ? it->second : uint32_t(SizeIndex.size());
        if (it == SizeIndex.end()) SizeIndex.emplace(q, index);
        return 0x80000000u | ((Instance & 0x7FFu) << 20) | (index & 0xFFFFFu);
    }

    const Text::AtlasGlyph* Rasterised(uint32_t glyph, float pixels) {
        const Text::GlyphAtlas::Key key{SizedKey(pixels), glyph};
        if (const Text::AtlasGlyph* g = Atlas->Find(key)) return g;
        GlyphBitmap bm;
        // A glyph that draws nothing gets an empty entry, so that later lookups find it and do not
        // rasterise again.
        if (!Font.Rasterise(glyph, pixels, bm)) return &Atlas->Insert(key, 0, 0, nullptr, 0, 0, 0);
        return &Atlas->Insert(key, bm.Width, bm.Height, bm.Pixels, bm.Pitch, bm.Left, bm.Top);
    }

    // Converts the builder's last result to drawing coordinates. The builder measures y upwards
    // and the layout downwards, hence the negated Y values. Colours are copied out of
    // Build.Colors, so Layout has to set entry 0 before calling this.
    void Emit(const Box& box, FormulaLayout& out) {
        const auto& colors = Build.Colors;
        out.Glyphs.clear();
        out.Rules.clear();
        out.Width = box.Width;
        out.Height = box.Height;
        out.Depth = box.Depth;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        auto extend = [&](const Render::Rect& r) {
            x0 = std::min(x0, r.X);
            y0 = std::min(y0, r.Y);
            x1 = std::max(x1, r.Right());
            y1 = std::max(y1, r.Bottom());
        };
        out.Glyphs.reserve(Build.Glyphs.size());
        for (const GlyphItem& g : Build.Glyphs) {
            const Text::AtlasGlyph* a = Rasterised(g.Glyph, g.Size);
            if (a->Source.Empty()) continue;
            // Pens snap to whole pixels so glyph bitmaps are copied without resampling.
            const float px = std::round(g.X), py = std::round(-g.Y);
            FormulaGlyph q;
            q.Page = a->Page;
            q.Source = {float(a->Source.X), float(a->Source.Y), float(a->Source.Width),
                        float(a->Source.Height)};
            // A glyph at Y 3.6 has its pen at round(-3.6) = -4; with a BearingY of 10 its bitmap
            // starts at row -14.
            q.Dest = {px + float(a->BearingX), py - float(a->BearingY), q.Source.Width, q.Source.Height};
            q.Color = colors[g.Color];
            extend(q.Dest);
            out.Glyphs.push_back(q);
        }
        for (const RuleItem& r : Build.Rules) {
            // Rules keep their thickness to the pixel so bars look alike wherever they fall.
            const float top = std::round(-(r.Y + r.Height));
            // A rule 0.4 pixels thick would round to 0 and vanish, so height and width are kept at
            // 1 or more.
            const float h = std::max(1.0f, std::round(r.Height));
            const float left = std::round(r.X), right = std::max(left + 1, std::round(r.X + r.Width));
            FormulaRule q{{left, top, right - left, h}, colors[r.Color]};
            extend(q.Bounds);
            out.Rules.push_back(q);
        }
        // With nothing drawn, x1 is still below x0 and the ink becomes an empty rectangle instead
        // of the huge start values.
        out.Ink = x1 > x0 ? Render::Rect{x0, y0, x1 - x0, y1 - y0} : Render::Rect{};
        out.AtlasGeneration = Atlas->Generation();
    }
};

// A null atlas makes the typesetter create its own. A shared one is kept as a plain pointer and
// must stay alive while this object uses it.
MathTypesetter::MathTypesetter(Text::GlyphAtlas* atlas) : _impl(std::make_unique<Impl>()) {
    if (!atlas) {
        _impl->OwnAtlas = std::make_unique<Text::GlyphAtlas>(512); // formulas need few glyphs
        atlas = _impl->OwnAtlas.get();
    }
    _impl->Atlas = atlas;
    _impl->Instance = NEXT_INSTANCE.fetch_add(1);
}

// Textures are not released here: they belong to their renderer, which may already be gone.
MathTypesetter::~MathTypesetter() = default;

// Only one font can be loaded: with one in place this returns false and keeps it. On failure the
// reason goes to error, which may be null.
bool MathTypesetter::LoadFont(const std::filesystem::path& file, std::string* error) {
    std::string why;
    if (!_impl->Font.Loaded() && _impl->Font.Load(file, why)) return true;
    if (_impl->Font.Loaded()) why = "a font is already loaded";
    if (error) *error = why;
    return false;
}

bool MathTypesetter::LoadDefaultFont(const std::filesystem::path& folder, std::string* error) {
    return LoadFont(folder / "latinmodern-math.otf", error);
}

bool MathTypesetter::HasFont() const {
    return _impl->Font.Loaded();
}

FormulaLayout MathTypesetter::Layout(std::string_view source, const FormulaOptions& options) {
    FormulaLayout out;
    Layout(source, options, out);
    return out;
}

// Runs parse, build and emit in that order. The tree and builder are reused between calls, so two
// threads must not lay out with one typesetter at once. A parse error still gives a drawable
// layout, with out.Error set.
void MathTypesetter::Layout(std::string_view source, const FormulaOptions& options, FormulaLayout& out) {
    Impl& m = *_impl;
    // Cleared field by field: the glyph and rule vectors keep their storage for the next formula.
    out.Glyphs.clear();
    out.Rules.clear();
    out.Width = out.Height = out.Depth = 0;
    out.Ink = {};
    out.Error.reset();
    // The layout stays empty without out.Error being set, and the message is logged once per
    // typesetter rather than once per formula.
    if (!m.Font.Loaded()) {
        if (!m.WarnedNoFont) Log::Error("formula typesetter has no font; formulas stay blank");
        m.WarnedNoFont = true;
        return;
    }
    // Non-finite sizes are replaced first because clamp would let NaN through. Infinity thus
    // becomes 40, while 1000 becomes 512.
    const float ppem =
        std::clamp(std::isfinite(options.PixelsPerEm) ? options.PixelsPerEm : 40.0f, MIN_PIXELS, MAX_PIXELS);
    ParseFormula(source, m.Tree);
    Box box;
    if (m.Tree.Error) {
        out.Error = m.Tree.Error;
        const std::string_view name = options.Name.empty() ? source : options.Name;
        Log::Warning("formula \"" + std::string(name) + "\" does not parse at column " +
                     std::to_string(m.Tree.Error->Column) + ": " + m.Tree.Error->Message);
        box = m.Build.BuildText(DecodeLoosely(source), ppem);
        m.Build.Colors[0] = options.ErrorColor;
    } else {
        box = m.Build.Build(m.Tree, ppem, options.Style == EMathStyle::Display);
        m.Build.Colors[0] = options.Color;
    }
    if (m.Build.FirstMissing != 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", unsigned(m.Build.FirstMissing));
        Log::Warning("formula \"" + std::string(options.Name.empty() ? source : options.Name) +
                     "\" has characters the math font lacks, first " + hex + "; they show as boxes");
    }
    m.Emit(box, out);
}

// Draws the layout with its origin at x and baselineY, glyphs first and rules after them. The page
// helper supplies the texture for a run of glyphs, creating or refreshing it just before the draw.
void MathTypesetter::Paint(const FormulaLayout& formula, Render::Renderer& renderer, float x, float baselineY,
                           const PageTextureFn& pageTexture) {
    Impl& m = *_impl;
    Text::GlyphAtlas& atlas = *m.Atlas;
    // After the atlas was cleared the layout's quads point at glyphs that are gone.
    if (formula.AtlasGeneration != atlas.Generation()) return;
    auto page = [&](uint32_t p) -> Render::TextureHandle {
        if (pageTexture) return pageTexture(p);
        // Handles belong to one renderer and one atlas generation. After a clear they are
        // destroyed through that renderer; when another renderer is passed they are merely
        // dropped, because the previous one may no longer exist.
        if (m.TextureOwner != &renderer || m.PagesGeneration != atlas.Generation()) {
            if (m.TextureOwner == &renderer)
                for (Render::TextureHandle h : m.Pages)
                    if (h) renderer.DestroyTexture(h);
            m.Pages.clear();
            m.PageVersions.clear();
            m.TextureOwner = &renderer;
            m.PagesGeneration = atlas.Generation();
        }
        if (p >= atlas.PageCount()) return {};
        if (m.Pages.size() < atlas.PageCount()) {
            m.Pages.resize(atlas.PageCount());
            m.PageVersions.resize(atlas.PageCount(), 0);
        }
        Text::AtlasPage& ap = atlas.Page(p);
        Render::TextureHandle& h = m.Pages[p];
        if (!h || !renderer.IsValid(h)) {
            h = renderer.CreateTexture(ap.Width, ap.Height, Render::EPixelFormat::A8, ap.Pixels.data());
            renderer.SetScaleMode(h, Render::EScaleMode::Nearest);
            if (m.OwnAtlas) ap.ClearDirty();
            m.PageVersions[p] = ap.Version;
        } else if (ap.Version != m.PageVersions[p]) {
            // Only a private atlas's dirty rectangle is ours to clear; a shared one is uploaded whole.
            Text::IntRect d{0, 0, ap.Width, ap.Height};
            if (m.OwnAtlas && ap.IsDirty()) d = ap.DirtyRect;
            // The pointer addresses the first changed pixel while the stride stays the page width:
            // a rectangle at X 8, Y 2 in a 512-wide page starts at byte 2 * 512 + 8 = 1032.
            renderer.UpdateTexture(h, {d.X, d.Y, d.Width, d.Height},
                                   ap.Pixels.data() + size_t(d.Y) * size_t(ap.Width) + size_t(d.X), ap.Width);
            if (m.OwnAtlas) ap.ClearDirty();
            m.PageVersions[p] = ap.Version;
        }
        return h;
    };
    // Whole pixels keep glyph bitmaps unresampled.
    const float ox = std::round(x), oy = std::round(baselineY);
    // Glyphs are grouped only while neighbours share a page, which keeps their drawing order:
    // pages 0, 0, 1, 0 make three draws.
    for (size_t start = 0; start < formula.Glyphs.size();) {
        const uint32_t p = formula.Glyphs[start].Page;
        m.Quads.clear();
        size_t i = start;
        for (; i < formula.Glyphs.size() && formula.Glyphs[i].Page == p; ++i) {
            const FormulaGlyph& g = formula.Glyphs[i];
            m.Quads.push_back(
                {g.Source, {g.Dest.X + ox, g.Dest.Y + oy, g.Dest.Width, g.Dest.Height}, g.Color});
        }
        if (const Render::TextureHandle h = page(p)) renderer.DrawQuads(h, m.Quads);
        start = i;
    }
    for (const FormulaRule& r : formula.Rules)
        renderer.DrawRect({r.Bounds.X + ox, r.Bounds.Y + oy, r.Bounds.Width, r.Bounds.Height}, r.Color);
}

// Composes the layout on the CPU from atlas pixels, cropped to the ink. An ink top of -12 puts the
// baseline at row 12 of the image. The atlas must not have been cleared since the layout was made.
Render::Image MathTypesetter::RenderImage(const FormulaLayout& formula) const {
    const Text::GlyphAtlas& atlas = *_impl->Atlas;
    if (formula.Ink.IsEmpty()) return Render::Image::Filled(1, 1, Render::Color::Transparent());
    const int x0 = int(std::floor(formula.Ink.X)), y0 = int(std::floor(formula.Ink.Y));
    const int w = std::max(1, int(std::ceil(formula.Ink.Right())) - x0);
    const int h = std::max(1, int(std::ceil(formula.Ink.Bottom())) - y0);
    Render::Image img = Render::Image::Filled(w, h, Render::Color::Transparent());
    // Straight-alpha "over" for one pixel.
    auto blend = [&](int x, int y, Render::Color c, unsigned coverage) {
        if (x < 0 || y < 0 || x >= w || y >= h || coverage == 0) return;
        uint8_t* d = &img.Pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
        const float sa = float(coverage) / 255.0f * float(c.A) / 255.0f;
        const float da = float(d[3]) / 255.0f;
        // Two layers of coverage 128 in an opaque colour give 0.502 + 0.502 * 0.498 = 0.752,
        // stored as alpha 192.
        const float oa = sa + da * (1 - sa);
        // Avoids a division by zero below when a fully transparent colour meets an empty pixel.
        if (oa <= 0) return;
        const uint8_t src[3] = {c.R, c.G, c.B};
        for (int k = 0; k < 3; ++k)
            d[k] = uint8_t(std::lround((float(src[k]) * sa + float(d[k]) * da * (1 - sa)) / oa));
        d[3] = uint8_t(std::lround(oa * 255.0f));
    };
    for (const FormulaGlyph& g : formula.Glyphs) {
        if (g.Page >= atlas.PageCount()) continue;
        const Text::AtlasPage& page = atlas.Page(g.Page);
        const int sx = int(g.Source.X), sy = int(g.Source.Y);
        const int dx = int(g.Dest.X) - x0, dy = int(g.Dest.Y) - y0;
        for (int row = 0; row < int(g.Source.Height); ++row)
            for (int col = 0; col < int(g.Source.Width); ++col)
                blend(dx + col, dy + row, g.Color,
                      page.Pixels[size_t(sy + row) * size_t(page.Width) + size_t(sx + col)]);
    }
    for (const FormulaRule& r : formula.Rules) {
        const int rx = int(r.Bounds.X) - x0, ry = int(r.Bounds.Y) - y0;
        for (int row = 0; row < int(r.Bounds.Height); ++row)
            for (int col = 0; col < int(r.Bounds.Width); ++col)
                blend(rx + col, ry + row, r.Color, 255);
    }
    return img;
}

Text::GlyphAtlas& MathTypesetter::Atlas() {
    return *_impl->Atlas;
}

// Has to be called while the renderer that owns the pages is still alive. Clearing TextureOwner
// makes the next Paint without an uploader create fresh textures.
void MathTypesetter::ReleaseTextures() {
    Impl& m = *_impl;
    if (m.TextureOwner)
        for (Render::TextureHandle h : m.Pages)
            if (h) m.TextureOwner->DestroyTexture(h);
    m.Pages.clear();
    m.PageVersions.clear();
    m.TextureOwner = nullptr;
}

} // namespace Orvana::Math
