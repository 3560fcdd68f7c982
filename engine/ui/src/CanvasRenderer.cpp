#include "Orvana/UI/CanvasRenderer.h"

#include "Orvana/Core/SceneObject.h"
#include "Orvana/Render/Renderer.h"
#include "Orvana/Text/TextLayoutEngine.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/Graphics.h"
#include "UIInternal.h"

#include <unordered_map>

namespace Orvana::UI {

namespace {
struct Uploaded {
    Render::TextureHandle handle;
    unsigned version = 0;
    std::shared_ptr<Orvana::detail::Liveness> alive;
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

void DrawObject(SceneObject* o, DrawContext& ctx) {
    if (!o->ActiveInHierarchy()) return;
    bool clip = false;
    Mask* mask = nullptr;
    for (auto& c : o->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* m = dynamic_cast<Mask*>(c.get())) {
            mask = m;
            clip = true;
        } else if (dynamic_cast<RectMask2D*>(c.get()))
            clip = true;
    }
    bool visible = true; // whether the object's rectangle meets the clip in force
    bool checked = false;
    for (auto& c : o->Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !c->IsActiveAndEnabled()) continue;
        if (mask && !mask->ShowMaskGraphic) continue;
        if (!checked) {
            // Rows scrolled out of a view cost nothing to skip.
            visible = !Render::Intersect(ctx.ToPixels(o->GetTransform().WorldRect()),
                                         ctx.renderer.CurrentClipRect())
                           .IsEmpty();
            checked = true;
        }
        if (!visible) continue;
        g->Draw(ctx);
        ++ctx.stats->Graphics;
    }
    if (o->ChildCount() == 0) return;
    if (clip) ctx.renderer.PushClipRect(ctx.ToPixels(o->GetTransform().WorldRect()));
    for (auto& ch : o->Children())
        DrawObject(ch.get(), ctx);
    if (clip) ctx.renderer.PopClipRect();
}
} // namespace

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
    // Drop uploads whose texture is gone.
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        if (!it->second.alive || !it->second.alive->object) {
            if (it->second.handle) renderer.DestroyTexture(it->second.handle);
            it = s.textures.erase(it);
        } else {
            ++it;
        }
    }
    for (Canvas* c : Canvas::RootCanvases()) {
        DrawContext ctx{renderer, c, c->ScaleFactor(), &s.current};
        DrawObject(c->GetSceneObject(), ctx);
    }
    s.current.Drawn = true;
    s.last = s.current;
}

void CanvasRenderer::Attach(Render::Renderer* renderer, Render::Color clear) {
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
    ++g_renderedFrames;
    Render::PixelSize size = r.OutputSize();
    Canvas::SetScreenSize(size.Width, size.Height);
    DrawStats probe;
    if (s.skipUnchanged) {
        // The canvases' calls are noted first; the renderer says whether they change the picture.
        // Uploads and layouts happen there, so the drawing pass after it only repeats the calls.
        r.BeginProbe(s.clear);
        CanvasRenderer::DrawCanvases(r);
        const bool changed = r.EndProbe();
        probe = s.last;
        if (!changed) {
            s.last = {0, probe.TextureUploads, probe.TextLayouts, false};
            return;
        }
    }
    r.BeginFrame(s.clear);
    CanvasRenderer::DrawCanvases(r);
    r.EndFrame();
    s.last.TextureUploads += probe.TextureUploads;
    s.last.TextLayouts += probe.TextLayouts;
}
} // namespace detail

} // namespace Orvana::UI
