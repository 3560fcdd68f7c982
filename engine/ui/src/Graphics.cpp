/*
 * Provides the drawable parts of the interface: sprites cut from textures, a base graphic with
 * colour, fades and hit testing, and images and text that draw through a DrawContext. Setters
 * return early when nothing changes, otherwise they store the value and mark the graphic dirty,
 * and the layout too where the preferred size may change. Text lays itself out on demand and
 * caches both the layout and the glyph quads built from it. World rectangles are in canvas units
 * with y upward; drawing uses pixels with y downward.
 */
#include "Orvana/UI/Graphics.h"

#include "Orvana/Core/Log.h"
#include "Orvana/Core/Resources.h"
#include "Orvana/Core/Runtime.h"
#include "Orvana/Render/Renderer.h"
#include "Orvana/Text/RichText.h"
#include "Orvana/Text/TextLayoutEngine.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "Orvana/UI/UIPalette.h"
#include "UIInternal.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Orvana::UI {

// ---- Sprites ----------------------------------------------------------------------------------

std::unique_ptr<Sprite> Sprite::FromImage(Render::Image image) {
    auto s = std::make_unique<Sprite>();
    // The size has to be read before the image is moved into the texture.
    s->Region = {0, 0, static_cast<float>(image.Width), static_cast<float>(image.Height)};
    s->OwnedTexture = std::make_unique<Texture2D>(std::move(image));
    s->Texture = s->OwnedTexture.get();
    return s;
}

// Copies the source sprite's region into a picture of its own.
void Texture2D::OnAfterLoad() {
    if (!Source || !Source->Texture) {
        Log::Error("Texture \"" + ResourceName() + "\" has no source picture", this);
        return;
    }
    const Render::Image& from = Source->Texture->Pixels();
    int x0 = static_cast<int>(Source->Region.x), y0 = static_cast<int>(Source->Region.y);
    int w = static_cast<int>(Source->Region.width), h = static_cast<int>(Source->Region.height);
    // Starts transparent, so any part of the region that lies outside the source picture stays
    // clear.
    Render::Image img = Render::Image::Filled(w, h, {0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (from.Contains(x0 + x, y0 + y)) img.Set(x, y, from.At(x0 + x, y0 + y));
    SetPixels(std::move(img));
}

// Tells whether the part inside the borders is one opaque colour, so that Image can draw it as a
// plain rectangle. The outputs have meaning only when the result is true.
bool Sprite::SolidCenter(Render::Color& color, bool grows[4]) const {
    if (!Texture) return false;
    // Scanning pixels is slow, so the answer is kept until the texture's version changes.
    if (_centerVersion != Texture->Version()) {
        _centerVersion = Texture->Version();
        _centerSolid = false;
        const Render::Image& img = Texture->Pixels();
        // The end values are exclusive: a region 16 wide with borders of 5 has its centre in
        // columns 5 to 10.
        int x0 = static_cast<int>(Region.x + Border.Left),
            x1 = static_cast<int>(Region.x + Region.width - Border.Right);
        int y0 = static_cast<int>(Region.y + Border.Top),
            y1 = static_cast<int>(Region.y + Region.height - Border.Bottom);
        auto uniform = [&](int ax, int ay, int bx, int by, Render::Color c) {
            // Empty strips count as not uniform. Testing two opposite corners is enough to know
            // the whole block lies in the picture.
            if (ax >= bx || ay >= by || !img.Contains(ax, ay) || !img.Contains(bx - 1, by - 1)) return false;
            for (int y = ay; y < by; ++y)
                for (int x = ax; x < bx; ++x)
                    if (!(img.At(x, y) == c)) return false;
            return true;
        };
        if (x0 < x1 && y0 < y1 && img.Contains(x0, y0)) {
            _centerColor = img.At(x0, y0);
            _centerSolid = _centerColor.A == 255 && uniform(x0, y0, x1, y1, _centerColor);
            // Each entry tells whether the strip of pixels just outside the centre has the same
            // colour: left, top, right, bottom. On such a side the fill may reach over the edge
            // unseen.
            _grows[0] = Border.Left >= 1 && uniform(x0 - 1, y0, x0, y1, _centerColor);
            _grows[1] = Border.Top >= 1 && uniform(x0, y0 - 1, x1, y0, _centerColor);
            _grows[2] = Border.Right >= 1 && uniform(x1, y0, x1 + 1, y1, _centerColor);
            _grows[3] = Border.Bottom >= 1 && uniform(x0, y1, x1, y1 + 1, _centerColor);
        }
    }
    color = _centerColor;
    for (int i = 0; i < 4; ++i)
        grows[i] = _grows[i];
    return _centerSolid;
}

void SpriteSheet::Rebuild() {
    // Destroys the old sprites, so raw pointers obtained from Frame are no longer valid after a
    // rebuild.
    _sprites.clear();
    if (!Source) {
        Log::Error("Sprite sheet \"" + ResourceName() + "\" has no source picture", this);
        return;
    }
    for (auto& f : Frames) {
        auto s = std::make_unique<Sprite>();
        s->SetName(f.Name);
        s->Texture = Source->Texture;
        // Frame regions count from the source sprite's corner, not the texture's: a source at x
        // 100 with a frame at x 16 gives 116.
        s->Region = {Source->Region.x + f.Region.x, Source->Region.y + f.Region.y, f.Region.width,
                     f.Region.height};
        s->Border = {f.Border.x, f.Border.y, f.Border.width, f.Border.height};
        _sprites.push_back(std::move(s));
    }
}
Sprite* SpriteSheet::Frame(int index) const {
    return index >= 0 && index < FrameCount() ? _sprites[index].get() : nullptr;
}
Sprite* SpriteSheet::Frame(const std::string& name) const {
    // If two frames share a name, the first one wins.
    for (auto& s : _sprites)
        if (s->Name() == name) return s.get();
    return nullptr;
}

// ---- Graphic ----------------------------------------------------------------------------------

void Graphic::SetColor(const Color& c) {
    if (c == _color) return;
    _color = c;
    detail::MarkGraphicDirty(*this);
}

void Graphic::SetVerticesDirty() {
    _verticesDirty = true;
    detail::MarkGraphicDirty(*this);
}

void Graphic::SetPolled(bool polled) {
    detail::SetPolled(*this, polled);
}

Canvas* Graphic::RootCanvas() {
    // Canvases coming and going change the hierarchy's version too.
    if (_retained.rootStamp != Transform::HierarchyVersion() || !_retained.root) {
        Canvas* c = GetSceneObject() ? GetSceneObject()->GetComponentInParent<Canvas>() : nullptr;
        _retained.root = c ? c->RootCanvas() : nullptr;
        _retained.rootStamp = Transform::HierarchyVersion();
    }
    return _retained.root;
}

Color Graphic::TintColor() const {
    // Without a duration the tint is simply the target, and there is no division by zero.
    if (_tintDuration <= 0) return _tintTo;
    // A fade of 0.2 seconds is a quarter done after 0.05 seconds.
    float t = static_cast<float>((Time::TimeAsDouble() - _tintStart) / _tintDuration);
    return t >= 1 ? _tintTo : Color::Lerp(_tintFrom, _tintTo, Mathf::Clamp01(t));
}

Color Graphic::DrawColor() const {
    return _color * TintColor();
}

void Graphic::CrossFadeColor(Color target, float duration, bool, bool useAlpha) {
    // Starts from the tint shown now, so a fade that interrupts another one does not jump.
    Color from = TintColor();
    if (!useAlpha) target.a = from.a;
    // Skipped only when the tint already rests at the target; a running fade to the same target
    // starts over from its present tint.
    if (target == _tintTo && (_tintDuration <= 0 || from == _tintTo)) return;
    _tintFrom = from;
    _tintTo = target;
    _tintStart = Time::TimeAsDouble();
    _tintDuration = duration;
    detail::MarkGraphicDirty(*this);
    if (duration > 0) detail::StartFade(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration) {
    // Built on the target rather than the present tint, so a colour fade under way still reaches
    // its colour.
    Color c = _tintTo;
    c.a = alpha;
    CrossFadeColor(c, duration);
}

Canvas* Graphic::GetCanvas() const {
    return GetSceneObject() ? GetSceneObject()->GetComponentInParent<Canvas>() : nullptr;
}

void Graphic::SetLayoutDirty() {
    if (GetSceneObject() && GetSceneObject()->ActiveInHierarchy())
        LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
}

void Graphic::OnEnable() {
    SetVerticesDirty();
    SetLayoutDirty();
}
// The parent is marked instead of this object, which is going inactive: the parent has to close
// the gap.
void Graphic::OnDisable() {
    detail::GraphicRemoved(*this);
    if (GetSceneObject() && GetSceneObject()->Parent())
        LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject()->Parent());
}

bool Graphic::Raycast(Vector2 p) const {
    // The cached root canvas: the hover test runs over every graphic on each pointer move.
    Canvas* root = const_cast<Graphic*>(this)->RootCanvas();
    if (!root) return false;
    const Rect w = GetTransform().WorldRect();
    const float s = root->ScaleFactor();
    // Flips y and scales to pixels: on a screen 600 high at scale 2, a rectangle with y 10 and
    // height 20 covers pixels 540 to 580.
    const Render::Rect r{w.x * s, static_cast<float>(Canvas::ScreenHeight()) - w.yMax() * s, w.width * s,
                         w.height * s};
    return p.x >= r.X && p.x < r.Right() && p.y >= r.Y && p.y < r.Bottom();
}

void Mask::OnEnable() {
    detail::PlainFieldChanged(); // the children's clip
}
void Mask::OnDisable() {
    detail::PlainFieldChanged();
}
void RectMask2D::OnEnable() {
    detail::PlainFieldChanged();
}
void RectMask2D::OnDisable() {
    detail::PlainFieldChanged();
}

// ---- Image ------------------------------------------------------------------------------------

Sprite* Image::GetSprite() const {
    // A sheet takes precedence over the single sprite.
    if (Sheet) return Sheet->Frame(Frame);
    return SpriteRef.Get();
}
void Image::SetSprite(Sprite* sprite) {
    // With a sheet set, even the same sprite has to go on, because the sheet would otherwise still
    // hide it.
    if (SpriteRef.Get() == sprite && !Sheet) return;
    SpriteRef = sprite;
    Sheet.Reset();
    SetVerticesDirty();
    SetLayoutDirty();
}
void Image::SetFrame(int frame) {
    Frame = frame;
    SetVerticesDirty();
}
float Image::PreferredWidth() const {
    Sprite* s = GetSprite();
    // A sliced image stretches to any size, so it asks for none of its own.
    return s && Type != EType::Sliced ? s->Region.width : 0;
}
float Image::PreferredHeight() const {
    Sprite* s = GetSprite();
    return s && Type != EType::Sliced ? s->Region.height : 0;
}

// Fits the picture into the rectangle according to the image type; without a texture it draws a
// plain rectangle in the image's colour.
void Image::Draw(DrawContext& ctx) {
    Render::Rect dest = ctx.ToPixels(GetTransform().WorldRect());
    Render::Color color = DrawContext::ToRender(DrawColor());
    if (color.A == 0) return;
    Sprite* sprite = GetSprite();
    Render::TextureHandle tex =
        sprite && sprite->Texture ? ctx.TextureFor(*sprite->Texture) : Render::TextureHandle{};
    Render::Rect src =
        sprite ? Render::Rect{sprite->Region.x, sprite->Region.y, sprite->Region.width, sprite->Region.height}
               : Render::Rect{};
    // Destination and source are cut by the same share, so the picture is revealed rather than
    // squeezed. At 0.25 from the right, a bar 200 wide moves 150 to the right and is 50 wide.
    if (Type == EType::Filled) {
        float f = Mathf::Clamp01(FillAmount);
        if (FillMethod == EFillMethod::Horizontal) {
            float w = dest.Width * f, sw = src.Width * f;
            if (FillOrigin == 1) {
                dest.X += dest.Width - w;
                src.X += src.Width - sw;
            }
            dest.Width = w;
            src.Width = sw;
        } else {
            float h = dest.Height * f, sh = src.Height * f;
            // Origin 0 fills from the bottom (the larger y in pixels).
            if (FillOrigin == 0) {
                dest.Y += dest.Height - h;
                src.Y += src.Height - sh;
            }
            dest.Height = h;
            src.Height = sh;
        }
        if (dest.IsEmpty()) return;
    }
    // Checked after the fill, so a bar without a sprite still shows its amount.
    if (!tex) {
        ctx.renderer.DrawRect(dest, color);
        return;
    }
    if (Type == EType::Sliced) {
        const float ppu = PixelsPerUnitMultiplier;
        // A multiplier of 2 halves the borders on screen; zero or less counts as 1.
        float scale = ctx.scale / (ppu > 0 ? ppu : 1);
        Render::Color center;
        bool grows[4];
        // The plain fill overlaps the nine-slice by up to a pixel, which would show as darker or
        // lighter lines if the colour were translucent, hence the demand for full alpha.
        bool fill = FillCenter && color.A == 255 && sprite->SolidCenter(center, grows);
        ctx.renderer.DrawNineSlice(tex, src, sprite->Border, dest, color, scale, FillCenter && !fill);
        if (fill) {
            // The centre as a plain fill, cut where the nine-slice cuts it (borders that do not fit
            // shrink in proportion), reaching a pixel over the edges where they match it, so that
            // rounding leaves no seam.
            auto cut = [scale](float first, float second, float length, float& a, float& b) {
                a = first * scale;
                b = second * scale;
                // Borders of 10 and 10 in a length of 15 shrink by 0.75 to 7.5 each, which leaves
                // no centre.
                if (a + b > length && a + b > 0) {
                    float shrink = length / (a + b);
                    a *= shrink;
                    b *= shrink;
                }
            };
            float l, r, t, b;
            cut(sprite->Border.Left, sprite->Border.Right, dest.Width, l, r);
            cut(sprite->Border.Top, sprite->Border.Bottom, dest.Height, t, b);
            auto mul = [](std::uint8_t x, std::uint8_t y) {
                // Adding 127 rounds to the nearest value, so multiplying by 255 changes nothing:
                // 128 stays 128.
                return static_cast<std::uint8_t>((x * y + 127) / 255);
            };
            Render::Color c{mul(center.R, color.R), mul(center.G, color.G), mul(center.B, color.B), 255};
            // Reaches over by one pixel at most, and never further than the border drawn there.
            float gl = grows[0] ? std::min(1.f, l) : 0, gt = grows[1] ? std::min(1.f, t) : 0;
            float gr = grows[2] ? std::min(1.f, r) : 0, gb = grows[3] ? std::min(1.f, b) : 0;
            Render::Rect inner{dest.X + l - gl, dest.Y + t - gt, dest.Width - l - r + gl + gr,
                               dest.Height - t - b + gt + gb};
            if (!inner.IsEmpty()) ctx.renderer.DrawRect(inner, c);
        }
        return;
    }
    if (PreserveAspect && src.Width > 0 && src.Height > 0) {
        float a = src.Width / src.Height;
        // A square picture in a space of 200 by 100 becomes 100 wide and moves 50 to the right; in
        // a tall space the height is cut instead.
        if (dest.Width / dest.Height > a) {
            float w = dest.Height * a;
            dest.X += (dest.Width - w) / 2;
            dest.Width = w;
        } else {
            float h = dest.Width / a;
            dest.Y += (dest.Height - h) / 2;
            dest.Height = h;
        }
    }
    ctx.renderer.DrawTexture(tex, src, dest, color);
}

// ---- RawImage ---------------------------------------------------------------------------------

void RawImage::SetRenderTarget(Render::TextureHandle handle) {
    if (handle == _target) return;
    _target = handle;
    if (handle) detail::WatchTargetView(*this);
    SetVerticesDirty();
}

void RawImage::Draw(DrawContext& ctx) {
    Render::Rect dest = ctx.ToPixels(GetTransform().WorldRect());
    Render::Color color = DrawContext::ToRender(DrawColor());
    Render::TextureHandle tex = _target;
    // An assigned texture wins over the render target.
    if (TextureRef) tex = ctx.TextureFor(*TextureRef);
    if (!tex) {
        ctx.renderer.DrawRect(dest, color);
        return;
    }
    Render::PixelSize size = ctx.renderer.TextureSize(tex);
    const Rect& uv = UvRect;
    // The UV rectangle holds fractions of the texture: 0.5 of a width of 256 starts at pixel 128.
    Render::Rect src{uv.x * size.Width, uv.y * size.Height, uv.width * size.Width, uv.height * size.Height};
    ctx.renderer.DrawTexture(tex, src, dest, color);
}

// ---- Text -------------------------------------------------------------------------------------

namespace {
// One engine serves all texts, created when first needed.
std::unique_ptr<Orvana::Text::TextLayoutEngine> g_engine;
std::string g_fontFolder;
Ref<SpriteSheet> g_defaultSheet;
// Laid out with this colour, glyphs that keep it take the label's colour when drawn; markup
// colours stay as they are.
constexpr Orvana::Text::TextColor DEFAULT_MARK{0.1234f, 0.5678f, 0.9012f, 1.0f};
} // namespace

Orvana::Text::TextLayoutEngine& Text::Engine() {
    if (!g_engine) {
        g_engine = std::make_unique<Orvana::Text::TextLayoutEngine>();
        std::string folder =
            g_fontFolder.empty() ? (Resources::ContentRoot() / "Fonts").string() : g_fontFolder;
        std::string err = g_engine->LoadDefaultFonts(folder);
        // A font error is only logged and the engine is kept, so loading is not tried again until
        // ResetEngine.
        if (!err.empty()) Log::Error("Fonts: " + err);
    }
    return *g_engine;
}
void Text::SetFontFolder(const std::string& folder) {
    g_fontFolder = folder;
    // The present engine has already loaded its fonts, so it is dropped, and the next use loads
    // from the new folder.
    ResetEngine();
}
void Text::ResetEngine() {
    g_engine.reset();
    CanvasRenderer::ReleaseTextures();
}

void Text::SetDefaultSpriteSheet(SpriteSheet* sheet) {
    g_defaultSheet = sheet;
}
SpriteSheet* Text::DefaultSpriteSheet() {
    // The sheet set by the program comes first, then the one in the resources; the result is null
    // if neither exists.
    if (g_defaultSheet) return g_defaultSheet.Get();
    return dynamic_cast<SpriteSheet*>(Resources::TryLoad("Sprites/TextIcons"));
}
SpriteSheet* Text::GetSpriteSheet() const {
    return SpriteSheetRef ? SpriteSheetRef.Get() : DefaultSpriteSheet();
}

// Holds two levels: the layout, valid for one size, scale and direction, and the quads made from
// it, tied to the layout's count. A move or a new colour rebuilds only the quads.
struct Text::Cache {
    Orvana::Text::TextLayout layout;
    bool valid = false;
    float width = -1, height = -1, scale = -1;
    bool mirrored = false;
    Render::Rect ink; // what the glyphs, pictures and strikes cover, from the layout's origin
    // Glyph quads as last drawn, in runs of one atlas page; kept until the layout, its position
    // or the colours change.
    std::vector<Render::TexturedQuad> quads;
    std::vector<std::pair<uint32_t, size_t>> runs; // page, end of its quads
    long quadsLayout = -1;
    float quadsX = 0, quadsY = 0;
    Color quadsOwn, quadsTint;
};

namespace {
Render::Rect UnionRect(const Render::Rect& a, const Render::Rect& b) {
    // An empty rectangle adds nothing, so a union that starts out empty is not drawn towards the
    // origin.
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const float x0 = std::min(a.X, b.X), y0 = std::min(a.Y, b.Y);
    return {x0, y0, std::max(a.Right(), b.Right()) - x0, std::max(a.Bottom(), b.Bottom()) - y0};
}
} // namespace

Text::Text() : _cache(std::make_unique<Cache>()) {}
Text::~Text() = default;

// The cached text layout is dropped either way; the flag tells whether the preferred size may have
// changed too, so that the surrounding layout has to run again.
void Text::Changed(bool layout) {
    _cache->valid = false;
    SetVerticesDirty();
    if (layout) SetLayoutDirty();
}

void Text::SetText(const std::string& text) {
    if (text == _text) return;
    _text = text;
    Changed(true);
}
void Text::SetFontSize(float size) {
    if (size != _fontSize) {
        _fontSize = size;
        Changed(true);
    }
}
void Text::SetFontStyle(EFontStyle s) {
    if (s != _fontStyle) {
        _fontStyle = s;
        Changed(true);
    }
}
void Text::SetStrikethrough(bool on) {
    if (on != _strikethrough) {
        _strikethrough = on;
        // Strikes, alignment and vertical overflow do not change the measured size, so the
        // surrounding layout is left alone.
        Changed(false);
    }
}
void Text::SetAlignment(ETextAnchor a) {
    if (a != _alignment) {
        _alignment = a;
        Changed(false);
    }
}
void Text::SetHorizontalOverflow(EHorizontalOverflow o) {
    if (o != _hOverflow) {
        _hOverflow = o;
        Changed(true);
    }
}
void Text::SetVerticalOverflow(EVerticalOverflow o) {
    if (o != _vOverflow) {
        _vOverflow = o;
        Changed(false);
    }
}
void Text::SetRichText(bool on) {
    if (on != _richText) {
        _richText = on;
        Changed(true);
    }
}
void Text::SetParagraphSpacing(float units) {
    if (units == _paragraphSpacing) return;
    _paragraphSpacing = units;
    Changed(true);
}
void Text::SetEllipsis(bool on) {
    if (on == _ellipsis) return;
    _ellipsis = on;
    Changed(true);
}
void Text::SetLineSpacing(float s) {
    if (s != _lineSpacing) {
        _lineSpacing = s;
        Changed(true);
    }
}
void Text::SetFont(const std::string& family) {
    if (family != _family) {
        _family = family;
        Changed(true);
    }
}

namespace {
Orvana::Text::TextStyle StyleOf(const Text& t, float scale) {
    Orvana::Text::TextStyle st;
    st.Family = t.Font();
    // The engine works in pixels: size 14 at a canvas scale of 1.5 is laid out at 21.
    st.Size = t.FontSize() * scale;
    st.Bold = t.FontStyle() == Text::EFontStyle::Bold || t.FontStyle() == Text::EFontStyle::BoldItalic;
    st.Italic = t.FontStyle() == Text::EFontStyle::Italic || t.FontStyle() == Text::EFontStyle::BoldItalic;
    st.Strikethrough = t.Strikethrough();
    st.Color = DEFAULT_MARK;
    using H = Orvana::Text::EHorizontalAlignment;
    using V = Orvana::Text::EVerticalAlignment;
    int col = AnchorColumn(t.Alignment()), row = AnchorRow(t.Alignment());
    // In a mirrored interface the start is fixed to the right; otherwise the engine's own Start
    // and End are used. Anchors that do not follow the direction stay left, centre or right.
    if (AnchorFollowsDirection(t.Alignment()) && t.GetTransform().IsMirrored())
        st.HorizontalAlignment = col == 0 ? H::Right : H::Left; // the start of a right-to-left interface
    else if (AnchorFollowsDirection(t.Alignment()))
        st.HorizontalAlignment = col == 0 ? H::Start : H::End;
    else
        st.HorizontalAlignment = col == 0 ? H::Left : col == 1 ? H::Center : H::Right;
    st.VerticalAlignment = row == 0 ? V::Top : row == 1 ? V::Middle : V::Bottom;
    st.Wrap = t.HorizontalOverflow() == Text::EHorizontalOverflow::Wrap;
    st.Overflow = t.VerticalOverflow() == Text::EVerticalOverflow::Truncate
                      ? Orvana::Text::EOverflow::Truncate
                      : Orvana::Text::EOverflow::Overflow;
    st.LineSpacing = t.LineSpacing();
    st.ParagraphSpacing = t.ParagraphSpacing() * scale;
    st.Ellipsis = t.Ellipsis();
    st.RichText = t.RichText();
    return st;
}
float CanvasScaleOf(Graphic& g) {
    Canvas* c = g.RootCanvas();
    return c ? c->ScaleFactor() : 1.f;
}
} // namespace

const Orvana::Text::TextLayout* Text::Layout() {
    float s = CanvasScaleOf(*this);
    Vector2 size = GetTransform().Size();
    // Whole pixels, so that tiny changes in size do not cause a new layout.
    float w = std::round(size.x * s), h = std::round(size.y * s);
    bool mirrored = GetTransform().IsMirrored();
    if (!_cache->valid || _cache->width != w || _cache->height != h || _cache->scale != s ||
        _cache->mirrored != mirrored) {
        // The size is part of the cache test, not of the setters, because the transform can change
        // without this text being told.
        _cache->layout = Engine().Layout(_text, StyleOf(*this, s), std::max(w, 0.f), std::max(h, 0.f));
        _cache->valid = true;
        _cache->mirrored = mirrored;
        _cache->width = w;
        _cache->height = h;
        _cache->scale = s;
        _layoutScale = s;
        // The count tells Draw that its quads belong to an older layout.
        ++_layoutCount;
        detail::CountTextLayout();
        Render::Rect ink;
        for (auto& g : _cache->layout.Glyphs)
            ink = UnionRect(ink, {g.Dest.X, g.Dest.Y, g.Dest.Width, g.Dest.Height});
        for (auto& sq : _cache->layout.Sprites)
            ink = UnionRect(ink, {sq.Dest.X, sq.Dest.Y, sq.Dest.Width, sq.Dest.Height});
        for (auto& st : _cache->layout.Strikes)
            ink = UnionRect(ink, {st.Bounds.X, st.Bounds.Y, st.Bounds.Width, st.Bounds.Height});
        _cache->ink = ink;
    }
    return &_cache->layout;
}

void Text::CalculateLayoutInputHorizontal() {
    float s = CanvasScaleOf(*this);
    // Rounded up in pixels before going back to units, so the granted width is not too small: 50.3
    // pixels at scale 2 become 51, or 25.5 units.
    _preferred[0] = std::ceil(Engine().Measure(_text, StyleOf(*this, s)).Width) / s;
}
void Text::CalculateLayoutInputVertical() {
    float s = CanvasScaleOf(*this);
    // Wrapped text needs its final width to know its height, so the horizontal pass must have set
    // the size before this runs.
    float w = _hOverflow == EHorizontalOverflow::Wrap ? std::round(GetTransform().Size().x * s)
                                                      : Orvana::Text::UNBOUNDED;
    _preferred[1] = std::ceil(Engine().Measure(_text, StyleOf(*this, s), std::max(w, 1.f)).Height) / s;
}

// Glyphs can reach outside the label's rectangle, so this returns the union of both. The origin is
// rounded as in Draw, or the two would differ by part of a pixel.
Render::Rect Text::InkBounds(const Render::Rect& pixels) {
    if (_text.empty()) return pixels;
    Layout();
    const Render::Rect& ink = _cache->ink;
    if (ink.IsEmpty()) return pixels;
    return UnionRect(pixels,
                     {std::round(pixels.X) + ink.X, std::round(pixels.Y) + ink.Y, ink.Width, ink.Height});
}

// Draws glyphs first, then inline pictures, then strikes and underlines, so that the lines lie on
// top.
void Text::Draw(DrawContext& ctx) {
    if (_text.empty()) return;
    const auto* layout = Layout();
    Render::Rect r = ctx.ToPixels(GetTransform().WorldRect());
    // Starting on whole pixels keeps glyphs at the same offsets they were laid out with.
    float ox = std::round(r.X), oy = std::round(r.Y);
    Color tint = TintColor();
    Color own = _color * tint;
    auto colorOf = [&](const Orvana::Text::TextColor& c) {
        if (c == DEFAULT_MARK) return DrawContext::ToRender(own);
        // A negative red value cannot be a real colour, so it serves as the sign of a theme
        // colour; the exact value picks which one.
        if (c.R < 0) { // a theme colour: the palette's, at the span's alpha
            const UIPalette& p = UIPalette::Current();
            Color theme = c.R == Orvana::Text::THEME_GOOD.R  ? p.Good
                          : c.R == Orvana::Text::THEME_BAD.R ? p.Bad
                                                             : p.Accent;
            theme.a = c.A;
            return DrawContext::ToRender(theme * tint);
        }
        return DrawContext::ToRender(Color{c.R, c.G, c.B, c.A} * tint);
    };
    // Batches per atlas page, in glyph order.
    auto& c = *_cache;
    // Colours are baked into the quads, so a change of tint during a fade rebuilds them without a
    // new layout.
    if (c.quadsLayout != _layoutCount || c.quadsX != ox || c.quadsY != oy || !(c.quadsOwn == own) ||
        !(c.quadsTint == tint)) {
        c.quads.clear();
        c.runs.clear();
        c.quads.reserve(layout->Glyphs.size());
        for (size_t i = 0; i < layout->Glyphs.size(); ++i) {
            auto& g = layout->Glyphs[i];
            // A change of page starts a new run, even for a page seen before: pages 0, 0, 1, 0
            // give three runs ending at 2, 3 and 4.
            if (c.runs.empty() || c.runs.back().first != g.Page) c.runs.emplace_back(g.Page, 0);
            c.quads.push_back({{g.Source.X, g.Source.Y, g.Source.Width, g.Source.Height},
                               {ox + g.Dest.X, oy + g.Dest.Y, g.Dest.Width, g.Dest.Height},
                               colorOf(g.Color)});
            c.runs.back().second = c.quads.size();
        }
        c.quadsLayout = _layoutCount;
        c.quadsX = ox;
        c.quadsY = oy;
        c.quadsOwn = own;
        c.quadsTint = tint;
    }
    size_t begin = 0;
    for (auto& [page, end] : c.runs) {
        Render::TextureHandle tex = ctx.AtlasPage(page);
        if (tex)
            ctx.renderer.DrawQuads(
                tex, std::span<const Render::TexturedQuad>(c.quads.data() + begin, end - begin));
        // Moves on even when the page has no texture, so the next run still starts at its own
        // quads.
        begin = end;
    }
    if (!layout->Sprites.empty()) {
        // Untinted pictures keep their colours but fade with the label.
        Color plain{1, 1, 1, own.a};
        SpriteSheet* sheet = GetSpriteSheet();
        for (auto& sq : layout->Sprites) {
            Sprite* sprite = sheet ? sheet->Frame(sq.SpriteIndex) : nullptr;
            // A missing sheet, frame or texture only drops that picture; the rest of the text is
            // still drawn.
            if (!sprite || !sprite->Texture) continue;
            Render::TextureHandle tex = ctx.TextureFor(*sprite->Texture);
            if (!tex) continue;
            Render::Color color = sq.Tint ? colorOf(*sq.Tint) : DrawContext::ToRender(plain);
            if (color.A == 0) continue;
            ctx.renderer.DrawTexture(
                tex, {sprite->Region.x, sprite->Region.y, sprite->Region.width, sprite->Region.height},
                {ox + sq.Dest.X, oy + sq.Dest.Y, sq.Dest.Width, sq.Dest.Height}, color);
        }
    }
    for (auto& st : layout->Strikes)
        ctx.renderer.DrawRect({ox + st.Bounds.X, oy + st.Bounds.Y, st.Bounds.Width, st.Bounds.Height},
                              colorOf(st.Color));
    for (auto& u : layout->Underlines)
        ctx.renderer.DrawRect({ox + u.Bounds.X, oy + u.Bounds.Y, u.Bounds.Width, u.Bounds.Height},
                              colorOf(u.Color));
}

} // namespace Orvana::UI
