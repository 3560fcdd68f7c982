#include "Orvana/UI/CanvasRenderer.h"

#include "Orvana/Core/FrameRequests.h"
#include "Orvana/Core/Runtime.h"
#include "Orvana/Core/SceneObject.h"
#include "Orvana/Render/Renderer.h"
#include "Orvana/Text/TextLayoutEngine.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/Graphics.h"
#include "UIInternal.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Orvana::UI {

namespace {
struct Uploaded {
    Render::TextureHandle handle;
    unsigned version = 0;
    std::shared_ptr<Orvana::detail::Liveness> alive;
};

// What a frame must redraw, gathered between frames.
struct Pending {
    bool full = true;                      // the picture may have changed anywhere
    std::vector<Ref<Graphic>> dirty;       // graphics to draw again where they were and where they are
    std::vector<Render::Rect> damage;      // pixels left by graphics that went away
    std::vector<Ref<Graphic>> fading;      // colour fades in progress
    std::vector<Ref<Graphic>> polled;      // custom graphics, compared by their calls
    std::vector<Ref<Graphic>> targetViews; // raw images of renderer-owned textures
};

// What the last drawn frame was drawn against; a change in any of these redraws everything.
struct Signature {
    Render::Color clear{0, 0, 0, 0};
    Render::PixelSize size;
    std::vector<std::pair<const Canvas*, float>> roots; // in drawing order, with their scale
    bool operator==(const Signature&) const = default;
};

struct State {
    Render::Renderer* attached = nullptr;
    Render::Color clear{0, 0, 0, 255};
    bool skipUnchanged = true;
    Render::Renderer* owner = nullptr; // the renderer the handles below belong to
    std::unordered_map<int, Uploaded> textures;
    std::vector<Render::TextureHandle> pages;
    std::vector<uint64_t> pageVersions;
    DrawStats last, current;

    Pending pending;
    Signature drawnAgainst;
    unsigned transformStamp = 0, hierarchyStamp = 0;
    std::uint64_t contentVersion = 0;
    int fadeHold = 0;
};
State& S() {
    static State s;
    return s;
}

void Own(Render::Renderer& r) {
    auto& s = S();
    if (s.owner == &r) return;
    s.textures.clear();
    s.pages.clear();
    s.pageVersions.clear();
    s.owner = &r;
}

// Clip rectangles fall on whole pixels, as the renderer's do.
Render::Rect WholePixels(const Render::Rect& r) {
    const float left = std::round(r.X), top = std::round(r.Y);
    return {left, top, std::max(0.f, std::round(r.Right()) - left),
            std::max(0.f, std::round(r.Bottom()) - top)};
}

Render::Rect Union(const Render::Rect& a, const Render::Rect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const float x0 = std::min(a.X, b.X), y0 = std::min(a.Y, b.Y);
    return {x0, y0, std::max(a.Right(), b.Right()) - x0, std::max(a.Bottom(), b.Bottom()) - y0};
}

// One walk over a canvas's objects, in drawing order.
//  Measure: notes where each graphic would draw now and damages what moved.
//  Draw:    draws the graphics that meet the damage (the renderer's clip), noting where.
//  Plain:   draws everything and keeps no notes (DrawCanvases into any target).
enum class EWalk { Measure, Draw, Plain };

struct Walk {
    EWalk mode;
    DrawContext& ctx;
    Render::Rect clip; // the masks' clip in force, without the damage
    Render::Rect* damage = nullptr;
};

void AddDamage(Render::Rect* damage, const Render::Rect& r) {
    if (damage && !r.IsEmpty()) *damage = Union(*damage, r);
}

void WalkObject(SceneObject* o, Walk& w) {
    if (!o->ActiveInHierarchy()) return;
    const auto& components = o->Components();
    bool clip = false;
    Mask* mask = nullptr;
    bool graphics = false;
    for (auto& c : components) {
        const std::uint8_t kind = c->KindBits();
        if (kind == 0 || !c->IsActiveAndEnabled()) continue;
        if (kind & Graphic::KindGraphic) graphics = true;
        if (kind & Graphic::KindMask) mask = static_cast<Mask*>(c.get());
        if (kind & (Graphic::KindMask | Graphic::KindRectMask)) clip = true;
    }
    Render::Rect pixels;
    if (graphics || clip) pixels = w.ctx.ToPixels(o->GetTransform().WorldRect());
    if (graphics) {
        auto& r = w.ctx.renderer;
        // Rows scrolled out of a view cost nothing to skip.
        const bool visible = !Intersect(pixels, w.clip).IsEmpty();
        const bool shown = !(mask && !mask->ShowMaskGraphic);
        for (auto& c : components) {
            if (!(c->KindBits() & Graphic::KindGraphic) || !c->IsActiveAndEnabled()) continue;
            auto* g = static_cast<Graphic*>(c.get());
            auto& st = g->RetainedState();
            if (w.mode == EWalk::Plain) {
                if (!visible || !shown) continue;
                g->Draw(w.ctx);
                ++w.ctx.stats->Graphics;
                continue;
            }
            const Render::Rect now =
                visible && shown ? Intersect(g->InkBounds(pixels), w.clip) : Render::Rect{};
            if (w.mode == EWalk::Measure) {
                if (!st.hasDrawn || !(st.drawn == now)) {
                    if (st.hasDrawn) AddDamage(w.damage, st.drawn);
                    AddDamage(w.damage, now);
                }
                st.drawn = now;
                st.hasDrawn = true;
                continue;
            }
            st.drawn = now;
            st.hasDrawn = true;
            if (now.IsEmpty() || Intersect(now, r.CurrentClipRect()).IsEmpty()) continue;
            const size_t mark = r.NoteMark();
            g->Draw(w.ctx);
            st.calls = r.NotesSince(mark);
            ++w.ctx.stats->Graphics;
        }
    }
    if (o->ChildCount() == 0) return;
    const Render::Rect outer = w.clip;
    if (clip) {
        w.clip = Intersect(WholePixels(pixels), w.clip);
        if (w.mode != EWalk::Measure) w.ctx.renderer.PushClipRect(pixels);
    }
    for (auto& ch : o->Children())
        WalkObject(ch.get(), w);
    if (clip) {
        w.clip = outer;
        if (w.mode != EWalk::Measure) w.ctx.renderer.PopClipRect();
    }
}

void WalkCanvases(Render::Renderer& renderer, EWalk mode, Render::Rect* damage,
                  const std::vector<Canvas*>& roots) {
    auto& s = S();
    const Render::PixelSize size = renderer.OutputSize();
    for (Canvas* c : roots) {
        DrawContext ctx{renderer, c, c->ScaleFactor(), &s.current};
        Walk w{mode, ctx, {0, 0, float(size.Width), float(size.Height)}, damage};
        WalkObject(c->GetSceneObject(), w);
    }
}

void DropGoneTextures(Render::Renderer& renderer) {
    auto& s = S();
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        if (!it->second.alive || !it->second.alive->object) {
            if (it->second.handle) renderer.DestroyTexture(it->second.handle);
            it = s.textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Where a graphic draws now (pixels, unclipped: a superset of what it covers).
bool CurrentInk(Graphic& g, Render::Rect& out) {
    Canvas* root = g.RootCanvas();
    if (!root || !S().attached) return false;
    SceneObject* o = g.GetSceneObject();
    Render::Rect w;
    float scale = root->ScaleFactor();
    Rect r = o->GetTransform().WorldRect();
    w = {r.x * scale, static_cast<float>(Canvas::ScreenHeight()) - r.yMax() * scale, r.width * scale,
         r.height * scale};
    out = g.InkBounds(w);
    return true;
}
} // namespace

namespace detail {
void MarkGraphicDirty(Graphic& g) {
    auto& st = g.RetainedState();
    if (st.queued) return;
    st.queued = true;
    S().pending.dirty.emplace_back(&g);
}
void GraphicRemoved(Graphic& g) {
    auto& st = g.RetainedState();
    if (st.hasDrawn) S().pending.damage.push_back(st.drawn);
    st.hasDrawn = false;
    st.drawn = {};
}
void PlainFieldChanged() {
    S().pending.full = true;
}
void StartFade(Graphic& g) {
    auto& st = g.RetainedState();
    if (st.fading) return;
    st.fading = true;
    S().pending.fading.emplace_back(&g);
}
void SetPolled(Graphic& g, bool polled) {
    auto& list = S().pending.polled;
    std::erase_if(list, [&](const Ref<Graphic>& r) { return !r || r.Get() == &g; });
    g.RetainedState().polled = polled;
    if (polled) list.emplace_back(&g);
}
void CountTextLayout() {
    ++S().current.TextLayouts;
}
void WatchTargetView(Graphic& g) {
    auto& list = S().pending.targetViews;
    for (auto& r : list)
        if (r.Get() == &g) return;
    list.emplace_back(&g);
}
} // namespace detail

Render::Color DrawContext::ToRender(const Color& c) {
    return detail::ToRenderColor(c);
}

Render::Rect DrawContext::ToPixels(const Rect& w) const {
    float h = static_cast<float>(Canvas::ScreenHeight());
    return {w.x * scale, h - w.yMax() * scale, w.width * scale, w.height * scale};
}

Render::TextureHandle DrawContext::TextureFor(Texture2D& texture) {
    auto& s = S();
    auto& u = s.textures[texture.GetInstanceID()];
    if (u.handle && u.version == texture.Version() && renderer.IsValid(u.handle)) return u.handle;
    const Render::Image& img = texture.Pixels();
    if (img.IsEmpty()) return {};
    if (u.handle && renderer.TextureSize(u.handle) == Render::PixelSize{img.Width, img.Height}) {
        renderer.UpdateTexture(u.handle, {0, 0, img.Width, img.Height}, img.Pixels.data());
    } else {
        if (u.handle) renderer.DestroyTexture(u.handle);
        u.handle =
            renderer.CreateTexture(img.Width, img.Height, Render::EPixelFormat::RGBA8, img.Pixels.data());
        // Pictures are drawn at canvas scale: smooth them (the renderer's default is nearest).
        if (u.handle) renderer.SetScaleMode(u.handle, Render::EScaleMode::Linear);
    }
    u.version = texture.Version();
    u.alive = texture.Liveness();
    if (stats) ++stats->TextureUploads;
    return u.handle;
}

Render::TextureHandle DrawContext::AtlasPage(unsigned page) {
    auto& s = S();
    auto& atlas = Text::Engine().Atlas();
    if (page >= atlas.PageCount()) return {};
    if (s.pages.size() < atlas.PageCount()) {
        s.pages.resize(atlas.PageCount());
        s.pageVersions.resize(atlas.PageCount(), 0);
    }
    auto& p = atlas.Page(page);
    auto& h = s.pages[page];
    if (!h || !renderer.IsValid(h)) {
        h = renderer.CreateTexture(p.Width, p.Height, Render::EPixelFormat::A8, p.Pixels.data());
        renderer.SetScaleMode(h, Render::EScaleMode::Nearest);
        p.ClearDirty();
        s.pageVersions[page] = p.Version;
        if (stats) ++stats->TextureUploads;
    } else if (p.Version != s.pageVersions[page] || p.IsDirty()) {
        auto d = p.DirtyRect;
        if (d.Empty()) d = {0, 0, p.Width, p.Height};
        renderer.UpdateTexture(h, {d.X, d.Y, d.Width, d.Height}, p.Pixels.data() + d.Y * p.Width + d.X,
                               p.Width);
        p.ClearDirty();
        s.pageVersions[page] = p.Version;
        if (stats) ++stats->TextureUploads;
    }
    return h;
}

void CanvasRenderer::DrawCanvases(Render::Renderer& renderer) {
    auto& s = S();
    Own(renderer);
    s.current = {};
    DropGoneTextures(renderer);
    WalkCanvases(renderer, EWalk::Plain, nullptr, Canvas::RootCanvases());
    s.current.Drawn = true;
    s.last = s.current;
}

void CanvasRenderer::Attach(Render::Renderer* renderer, Render::Color clear) {
    if (S().attached != renderer) S().pending.full = true;
    S().attached = renderer;
    S().clear = clear;
}
Render::Renderer* CanvasRenderer::Attached() {
    return S().attached;
}

void CanvasRenderer::SetSkipUnchangedFrames(bool skip) {
    S().skipUnchanged = skip;
}
bool CanvasRenderer::SkipsUnchangedFrames() {
    return S().skipUnchanged;
}
void CanvasRenderer::RedrawNextFrame() {
    S().pending.full = true;
    if (S().attached) S().attached->Invalidate();
}

void CanvasRenderer::ReleaseTextures() {
    auto& s = S();
    s.textures.clear();
    s.pages.clear();
    s.pageVersions.clear();
    s.owner = nullptr;
}

const DrawStats& CanvasRenderer::LastFrame() {
    return S().last;
}

namespace detail {
namespace {
long g_renderedFrames = 0;
}
long RenderedFrames() {
    return g_renderedFrames;
}

void RenderAttachedFrame(Render::Renderer& r) {
    auto& s = S();
    auto& p = s.pending;
    ++g_renderedFrames;
    Own(r);
    Render::PixelSize size = r.OutputSize();
    Canvas::SetScreenSize(size.Width, size.Height);
    s.current = {};
    DropGoneTextures(r);

    const std::vector<Canvas*> roots = Canvas::RootCanvases();
    Signature sig{s.clear, size, {}};
    sig.roots.reserve(roots.size());
    for (Canvas* c : roots)
        sig.roots.emplace_back(c, c->ScaleFactor());
    bool full = p.full || !s.skipUnchanged || !r.KeepsPicture() || r.CapturePending() ||
                !(sig == s.drawnAgainst) || Transform::HierarchyVersion() != s.hierarchyStamp;
    // SDL's software renderer in a window samples a scaled picture differently when a clip cuts
    // through it, so a partial frame there matches a full one only at whole-number canvas scales.
    bool partialExact = true;
    if (!r.ClipsScaledPicturesExactly())
        for (Canvas* c : roots)
            if (c->ScaleFactor() != std::round(c->ScaleFactor())) partialExact = false;

    // Fades draw every frame until they end; the window loop keeps frames coming meanwhile.
    const double now = Time::TimeAsDouble();
    std::erase_if(p.fading, [&](const Ref<Graphic>& g) {
        if (!g) return true;
        MarkGraphicDirty(*g.Get());
        const bool over = !g->IsFading(now);
        if (over) g.Get()->RetainedState().fading = false;
        return over;
    });
    if (p.fading.empty() != (s.fadeHold == 0)) {
        if (s.fadeHold) {
            FrameRequests::Release(s.fadeHold);
            s.fadeHold = 0;
        } else {
            s.fadeHold = FrameRequests::Hold(EFrameHold::Animation);
        }
    }
    // Textures drawn into or updated by their owners: the views of renderer-owned textures.
    if (r.ContentVersion() != s.contentVersion) {
        s.contentVersion = r.ContentVersion();
        std::erase_if(p.targetViews, [](const Ref<Graphic>& g) { return !g; });
        for (auto& g : p.targetViews)
            if (g->IsActiveAndEnabled()) {
                g.Get()->RetainedState().forced = true; // same calls, new pixels
                MarkGraphicDirty(*g.Get());
            }
    }
    // Custom graphics: their calls now against those on screen.
    if (!full && !p.polled.empty()) {
        std::erase_if(p.polled, [](const Ref<Graphic>& g) { return !g; });
        for (auto& ref : p.polled) {
            Graphic& g = *ref.Get();
            if (!g.IsActiveAndEnabled() || g.RetainedState().queued) continue;
            Canvas* root = g.RootCanvas();
            if (!root) continue;
            DrawContext ctx{r, root, root->ScaleFactor(), &s.current};
            r.BeginProbe(s.clear);
            const size_t mark = r.NoteMark();
            g.Draw(ctx);
            std::vector<std::uint8_t> calls = r.NotesSince(mark);
            r.EndProbe();
            if (calls != g.RetainedState().calls) MarkGraphicDirty(g);
        }
    }

    Render::Rect damage;
    if (!full) {
        for (const Render::Rect& d : p.damage)
            damage = Union(damage, d);
        // A dirty graphic whose calls are the ones on screen (a mark that changed nothing visible)
        // is left alone; its rectangle, if it moved, is the measuring walk's business.
        r.BeginProbe(s.clear);
        for (auto& ref : p.dirty) {
            if (!ref) continue;
            Graphic& g = *ref.Get();
            auto& st = g.RetainedState();
            Render::Rect ink;
            const bool live = g.IsActiveAndEnabled() && CurrentInk(g, ink);
            if (live && st.hasDrawn && !st.forced && !st.drawn.IsEmpty()) {
                Canvas* root = g.RootCanvas();
                DrawContext ctx{r, root, root->ScaleFactor(), &s.current};
                const size_t mark = r.NoteMark();
                g.Draw(ctx);
                if (r.NotesSince(mark) == st.calls && Intersect(ink, st.drawn) == st.drawn) continue;
            }
            st.forced = false;
            if (st.hasDrawn) damage = Union(damage, st.drawn);
            if (live) damage = Union(damage, ink);
        }
        r.EndProbe();
        if (Transform::GlobalVersion() != s.transformStamp) WalkCanvases(r, EWalk::Measure, &damage, roots);
    }
    for (auto& ref : p.dirty)
        if (ref) ref.Get()->RetainedState().queued = false;
    p.dirty.clear();
    p.damage.clear();
    p.full = false;
    s.transformStamp = Transform::GlobalVersion();
    s.hierarchyStamp = Transform::HierarchyVersion();
    s.drawnAgainst = sig;

    if (!full) {
        // A pixel of margin: edges that fall between pixels are drawn by both neighbours.
        if (!damage.IsEmpty())
            damage = Intersect(WholePixels({damage.X - 1, damage.Y - 1, damage.Width + 2, damage.Height + 2}),
                               {0, 0, float(size.Width), float(size.Height)});
        if (damage.IsEmpty()) {
            s.last = {0, s.current.TextureUploads, s.current.TextLayouts, false};
            s.contentVersion = r.ContentVersion(); // our own uploads (glyphs, sprites)
            return;
        }
        if (partialExact) {
            full = !r.BeginPartialFrame(s.clear, damage);
        } else {
            full = true;
            r.BeginFrame(s.clear);
        }
    } else {
        r.BeginFrame(s.clear);
    }
    WalkCanvases(r, EWalk::Draw, nullptr, roots);
    r.EndFrame();
    s.contentVersion = r.ContentVersion(); // our own uploads (glyphs, sprites)
    s.current.Drawn = true;
    s.current.Partial = !full;
    s.last = s.current;
}
} // namespace detail

} // namespace Orvana::UI
