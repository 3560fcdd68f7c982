#include "Orvana/UI/Graphics.h"

#include "Orvana/Core/Log.h"
#include "Orvana/Core/Resources.h"
#include "Orvana/Core/Runtime.h"
#include "Orvana/Render/Renderer.h"
#include "Orvana/Text/TextLayoutEngine.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "UIInternal.h"

#include <cmath>

namespace Orvana::UI {

// ---- Sprites ----------------------------------------------------------------------------------

std::unique_ptr<Sprite> Sprite::FromImage(Render::Image image) {
    auto s = std::make_unique<Sprite>();
    s->Region = {0, 0, static_cast<float>(image.Width), static_cast<float>(image.Height)};
    s->OwnedTexture = std::make_unique<Texture2D>(std::move(image));
    s->Texture = s->OwnedTexture.get();
    return s;
}

void SpriteSheet::Rebuild() {
    _sprites.clear();
    if (!Source) {
        Log::Error("Sprite sheet \"" + ResourceName() + "\" has no source picture", this);
        return;
    }
    for (auto& f : Frames) {
        auto s = std::make_unique<Sprite>();
        s->SetName(f.Name);
        s->Texture = Source->Texture;
        s->Region = {Source->Region.x + f.Region.x, Source->Region.y + f.Region.y, f.Region.width, f.Region.height};
        s->Border = {f.Border.x, f.Border.y, f.Border.width, f.Border.height};
        _sprites.push_back(std::move(s));
    }
}
Sprite* SpriteSheet::Frame(int index) const {
    return index >= 0 && index < FrameCount() ? _sprites[index].get() : nullptr;
}
Sprite* SpriteSheet::Frame(const std::string& name) const {
    for (auto& s : _sprites)
        if (s->Name() == name) return s.get();
    return nullptr;
}

// ---- Graphic ----------------------------------------------------------------------------------

void Graphic::SetColor(const Color& c) { _color = c; }

Color Graphic::TintColor() const {
    if (_tintDuration <= 0) return _tintTo;
    float t = static_cast<float>((Time::TimeAsDouble() - _tintStart) / _tintDuration);
    return t >= 1 ? _tintTo : Color::Lerp(_tintFrom, _tintTo, Mathf::Clamp01(t));
}

Color Graphic::DrawColor() const { return _color * TintColor(); }

void Graphic::CrossFadeColor(Color target, float duration, bool, bool useAlpha) {
    Color from = TintColor();
    if (!useAlpha) target.a = from.a;
    if (target == _tintTo && (_tintDuration <= 0 || from == _tintTo)) return;
    _tintFrom = from;
    _tintTo = target;
    _tintStart = Time::TimeAsDouble();
    _tintDuration = duration;
}

void Graphic::CrossFadeAlpha(float alpha, float duration) {
    Color c = _tintTo;
    c.a = alpha;
    CrossFadeColor(c, duration);
}

Canvas* Graphic::GetCanvas() const { return GetSceneObject() ? GetSceneObject()->GetComponentInParent<Canvas>() : nullptr; }

void Graphic::SetLayoutDirty() {
    if (GetSceneObject() && GetSceneObject()->ActiveInHierarchy()) LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
}

void Graphic::OnEnable() {
    SetVerticesDirty();
    SetLayoutDirty();
}
void Graphic::OnDisable() {
    if (GetSceneObject() && GetSceneObject()->Parent()) LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject()->Parent());
}

bool Graphic::Raycast(Vector2 p) const {
    Render::Rect r;
    if (!detail::ScreenRect(*GetSceneObject(), r)) return false;
    return p.x >= r.X && p.x < r.Right() && p.y >= r.Y && p.y < r.Bottom();
}

// ---- Image ------------------------------------------------------------------------------------

Sprite* Image::GetSprite() const {
    if (Sheet) return Sheet->Frame(Frame);
    return SpriteRef.Get();
}
void Image::SetSprite(Sprite* sprite) {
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
    return s && Type != EType::Sliced ? s->Region.width : 0;
}
float Image::PreferredHeight() const {
    Sprite* s = GetSprite();
    return s && Type != EType::Sliced ? s->Region.height : 0;
}

void Image::Draw(DrawContext& ctx) {
    Render::Rect dest = ctx.ToPixels(GetTransform().WorldRect());
    Render::Color color = DrawContext::ToRender(DrawColor());
    if (color.A == 0) return;
    Sprite* sprite = GetSprite();
    Render::TextureHandle tex = sprite && sprite->Texture ? ctx.TextureFor(*sprite->Texture) : Render::TextureHandle{};
    Render::Rect src = sprite ? Render::Rect{sprite->Region.x, sprite->Region.y, sprite->Region.width, sprite->Region.height}
                              : Render::Rect{};
    if (Type == EType::Filled) {
        float f = Mathf::Clamp01(FillAmount);
        if (FillMethod == EFillMethod::Horizontal) {
            float w = dest.Width * f, sw = src.Width * f;
            if (FillOrigin == 1) { dest.X += dest.Width - w; src.X += src.Width - sw; }
            dest.Width = w;
            src.Width = sw;
        } else {
            float h = dest.Height * f, sh = src.Height * f;
            // Origin 0 fills from the bottom (the larger y in pixels).
            if (FillOrigin == 0) { dest.Y += dest.Height - h; src.Y += src.Height - sh; }
            dest.Height = h;
            src.Height = sh;
        }
        if (dest.IsEmpty()) return;
    }
    if (!tex) {
        ctx.renderer.DrawRect(dest, color);
        return;
    }
    if (Type == EType::Sliced) {
        float scale = ctx.scale / (PixelsPerUnitMultiplier > 0 ? PixelsPerUnitMultiplier : 1);
        ctx.renderer.DrawNineSlice(tex, src, sprite->Border, dest, color, scale, FillCenter);
        return;
    }
    if (PreserveAspect && src.Width > 0 && src.Height > 0) {
        float a = src.Width / src.Height;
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

void RawImage::Draw(DrawContext& ctx) {
    Render::Rect dest = ctx.ToPixels(GetTransform().WorldRect());
    Render::Color color = DrawContext::ToRender(DrawColor());
    Render::TextureHandle tex = _target;
    if (TextureRef) tex = ctx.TextureFor(*TextureRef);
    if (!tex) {
        ctx.renderer.DrawRect(dest, color);
        return;
    }
    Render::PixelSize size = ctx.renderer.TextureSize(tex);
    Render::Rect src{UvRect.x * size.Width, UvRect.y * size.Height, UvRect.width * size.Width, UvRect.height * size.Height};
    ctx.renderer.DrawTexture(tex, src, dest, color);
}

// ---- Text -------------------------------------------------------------------------------------

namespace {
std::unique_ptr<Orvana::Text::TextLayoutEngine> g_engine;
std::string g_fontFolder;
// Laid out with this colour, glyphs that keep it take the label's colour when drawn; markup
// colours stay as they are.
constexpr Orvana::Text::TextColor DEFAULT_MARK{0.1234f, 0.5678f, 0.9012f, 1.0f};
} // namespace

Orvana::Text::TextLayoutEngine& Text::Engine() {
    if (!g_engine) {
        g_engine = std::make_unique<Orvana::Text::TextLayoutEngine>();
        std::string folder = g_fontFolder.empty() ? (Resources::ContentRoot() / "Fonts").string() : g_fontFolder;
        std::string err = g_engine->LoadDefaultFonts(folder);
        if (!err.empty()) Log::Error("Fonts: " + err);
    }
    return *g_engine;
}
void Text::SetFontFolder(const std::string& folder) {
    g_fontFolder = folder;
    ResetEngine();
}
void Text::ResetEngine() {
    g_engine.reset();
    CanvasRenderer::ReleaseTextures();
}

struct Text::Cache {
    Orvana::Text::TextLayout layout;
    bool valid = false;
    float width = -1, height = -1, scale = -1;
};

Text::Text() : _cache(std::make_unique<Cache>()) {}
Text::~Text() = default;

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
void Text::SetFontSize(float size) { if (size != _fontSize) { _fontSize = size; Changed(true); } }
void Text::SetFontStyle(EFontStyle s) { if (s != _fontStyle) { _fontStyle = s; Changed(true); } }
void Text::SetStrikethrough(bool on) { if (on != _strikethrough) { _strikethrough = on; Changed(false); } }
void Text::SetAlignment(ETextAnchor a) { if (a != _alignment) { _alignment = a; Changed(false); } }
void Text::SetHorizontalOverflow(EHorizontalOverflow o) { if (o != _hOverflow) { _hOverflow = o; Changed(true); } }
void Text::SetVerticalOverflow(EVerticalOverflow o) { if (o != _vOverflow) { _vOverflow = o; Changed(false); } }
void Text::SetRichText(bool on) { if (on != _richText) { _richText = on; Changed(true); } }
void Text::SetLineSpacing(float s) { if (s != _lineSpacing) { _lineSpacing = s; Changed(true); } }
void Text::SetFont(const std::string& family) { if (family != _family) { _family = family; Changed(true); } }

namespace {
Orvana::Text::TextStyle StyleOf(const Text& t, float scale) {
    Orvana::Text::TextStyle st;
    st.Family = t.Font();
    st.Size = t.FontSize() * scale;
    st.Bold = t.FontStyle() == Text::EFontStyle::Bold || t.FontStyle() == Text::EFontStyle::BoldItalic;
    st.Italic = t.FontStyle() == Text::EFontStyle::Italic || t.FontStyle() == Text::EFontStyle::BoldItalic;
    st.Strikethrough = t.Strikethrough();
    st.Color = DEFAULT_MARK;
    int a = static_cast<int>(t.Alignment());
    using H = Orvana::Text::EHorizontalAlignment;
    using V = Orvana::Text::EVerticalAlignment;
    st.HorizontalAlignment = a % 3 == 0 ? H::Left : a % 3 == 1 ? H::Center : H::Right;
    st.VerticalAlignment = a / 3 == 0 ? V::Top : a / 3 == 1 ? V::Middle : V::Bottom;
    st.Wrap = t.HorizontalOverflow() == Text::EHorizontalOverflow::Wrap;
    st.Overflow = t.VerticalOverflow() == Text::EVerticalOverflow::Truncate ? Orvana::Text::EOverflow::Truncate
                                                                             : Orvana::Text::EOverflow::Overflow;
    st.LineSpacing = t.LineSpacing();
    st.RichText = t.RichText();
    return st;
}
float CanvasScaleOf(const SceneObject* o) {
    auto* c = o ? o->GetComponentInParent<Canvas>() : nullptr;
    return c ? c->RootCanvas()->ScaleFactor() : 1.f;
}
} // namespace

const Orvana::Text::TextLayout* Text::Layout() {
    float s = CanvasScaleOf(GetSceneObject());
    Vector2 size = GetTransform().Size();
    float w = std::round(size.x * s), h = std::round(size.y * s);
    if (!_cache->valid || _cache->width != w || _cache->height != h || _cache->scale != s) {
        _cache->layout = Engine().Layout(_text, StyleOf(*this, s), std::max(w, 0.f), std::max(h, 0.f));
        _cache->valid = true;
        _cache->width = w;
        _cache->height = h;
        _cache->scale = s;
        _layoutScale = s;
        ++_layoutCount;
    }
    return &_cache->layout;
}

void Text::CalculateLayoutInputHorizontal() {
    float s = CanvasScaleOf(GetSceneObject());
    _preferred[0] = std::ceil(Engine().Measure(_text, StyleOf(*this, s)).Width) / s;
}
void Text::CalculateLayoutInputVertical() {
    float s = CanvasScaleOf(GetSceneObject());
    float w = _hOverflow == EHorizontalOverflow::Wrap ? std::round(GetTransform().Size().x * s) : Orvana::Text::UNBOUNDED;
    _preferred[1] = std::ceil(Engine().Measure(_text, StyleOf(*this, s), std::max(w, 1.f)).Height) / s;
}

void Text::Draw(DrawContext& ctx) {
    if (_text.empty()) return;
    bool fresh = !_cache->valid;
    const auto* layout = Layout();
    if (fresh && ctx.stats) ++ctx.stats->TextLayouts;
    Render::Rect r = ctx.ToPixels(GetTransform().WorldRect());
    float ox = std::round(r.X), oy = std::round(r.Y);
    Color tint = TintColor();
    Color own = _color * tint;
    auto colorOf = [&](const Orvana::Text::TextColor& c) {
        if (c == DEFAULT_MARK) return DrawContext::ToRender(own);
        return DrawContext::ToRender(Color{c.R, c.G, c.B, c.A} * tint);
    };
    // Batches per atlas page, in glyph order.
    std::vector<Render::TexturedQuad> quads;
    quads.reserve(layout->Glyphs.size());
    size_t i = 0;
    while (i < layout->Glyphs.size()) {
        uint32_t page = layout->Glyphs[i].Page;
        quads.clear();
        for (; i < layout->Glyphs.size() && layout->Glyphs[i].Page == page; ++i) {
            auto& g = layout->Glyphs[i];
            quads.push_back({{g.Source.X, g.Source.Y, g.Source.Width, g.Source.Height},
                             {ox + g.Dest.X, oy + g.Dest.Y, g.Dest.Width, g.Dest.Height},
                             colorOf(g.Color)});
        }
        Render::TextureHandle tex = ctx.AtlasPage(page);
        if (tex) ctx.renderer.DrawQuads(tex, quads);
    }
    for (auto& st : layout->Strikes)
        ctx.renderer.DrawRect({ox + st.Bounds.X, oy + st.Bounds.Y, st.Bounds.Width, st.Bounds.Height}, colorOf(st.Color));
}

} // namespace Orvana::UI
