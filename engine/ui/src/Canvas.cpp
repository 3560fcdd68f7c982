#include "Orvana/UI/Canvas.h"

#include "Orvana/Core/Runtime.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "Orvana/UI/Direction.h"
#include "Orvana/UI/EventSystem.h"
#include "Orvana/UI/Layout.h"
#include "UIInternal.h"

#include <algorithm>
#include <cmath>

namespace Orvana::UI {

namespace {
std::vector<Canvas*> g_canvases;
long g_enableCounter = 0;
int g_screenW = 1280, g_screenH = 720;
float g_displayScale = 1;
int g_participants = 0;
int g_hooks[3] = {0, 0, 0};
} // namespace

namespace detail {

void AddParticipant() {
    if (g_participants++ > 0) return;
    auto& rt = Runtime::Get();
    g_hooks[0] = rt.AddFrameHook(FramePhase::Input, [] {
        if (auto* es = EventSystem::Current()) es->ProcessQueued();
    });
    g_hooks[1] = rt.AddFrameHook(FramePhase::Layout, [] { UpdateCanvases(); });
    g_hooks[2] = rt.AddFrameHook(FramePhase::Render, [] {
        if (Render::Renderer* r = CanvasRenderer::Attached()) {
            RenderAttachedFrame(*r);
        }
    });
}

void RemoveParticipant() {
    if (--g_participants > 0) return;
    g_participants = 0;
    auto& rt = Runtime::Get();
    for (int& h : g_hooks) {
        if (h) rt.RemoveFrameHook(h);
        h = 0;
    }
}

namespace {
void MarkSubtree(SceneObject* o) {
    if (!o->ActiveInHierarchy()) return;
    LayoutRebuilder::MarkLayoutForRebuild(o);
    for (auto& c : o->Children())
        MarkSubtree(c.get());
}
} // namespace

void UpdateCanvases() {
    // Rects mirror while the language reads right to left; every layout is redone on a switch.
    bool rtl = LayoutIsRightToLeft();
    if (rtl != Transform::RightToLeft()) {
        Transform::SetRightToLeft(rtl);
        for (Canvas* c : Canvas::RootCanvases())
            MarkSubtree(c->GetSceneObject());
    }
    for (Canvas* c : Canvas::RootCanvases()) {
        if (auto* s = c->GetComponent<CanvasScaler>(); s && s->IsActiveAndEnabled())
            s->Handle();
        else
            c->SetScaleFactor(g_displayScale);
        c->UpdateRootRect();
    }
    LayoutRebuilder::RebuildPending();
}

bool ScreenRect(const SceneObject& object, Render::Rect& out, float* scale) {
    auto* canvas = object.GetComponentInParent<Canvas>();
    if (!canvas) return false;
    canvas = canvas->RootCanvas();
    Rect w = object.GetTransform().WorldRect();
    float s = canvas->ScaleFactor();
    out = {w.x * s, static_cast<float>(Canvas::ScreenHeight()) - w.yMax() * s, w.width * s, w.height * s};
    if (scale) *scale = s;
    return true;
}

bool ScreenToLocal(const SceneObject& object, Vector2 screen, Vector2& local) {
    auto* canvas = object.GetComponentInParent<Canvas>();
    if (!canvas) return false;
    local = object.GetTransform().WorldToLocal(canvas->RootCanvas()->ScreenToWorld(screen));
    return true;
}

int NextCodePoint(const std::string& s, int pos) {
    int n = static_cast<int>(s.size());
    if (pos >= n) return n;
    ++pos;
    while (pos < n && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80)
        ++pos;
    return pos;
}
int PrevCodePoint(const std::string& s, int pos) {
    if (pos <= 0) return 0;
    --pos;
    while (pos > 0 && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80)
        --pos;
    return pos;
}
int CodePointCount(const std::string& s, int end) {
    int n = 0;
    for (int i = 0; i < end && i < static_cast<int>(s.size()); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace detail

void Canvas::SetScaleFactor(float scale) {
    if (scale <= 0 || scale == _scaleFactor) return;
    _scaleFactor = scale;
    if (IsRootCanvas()) UpdateRootRect();
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* p = GetSceneObject()->Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (SceneObject* p = GetSceneObject()->Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

void Canvas::OnEnable() {
    Transform::HierarchyChanged(); // which canvas is whose root
    _enableOrder = ++g_enableCounter;
    g_canvases.push_back(this);
    detail::AddParticipant();
    if (IsRootCanvas()) {
        if (auto* s = GetComponent<CanvasScaler>(); s && s->Enabled()) s->Handle();
        UpdateRootRect();
    }
}

void Canvas::OnDisable() {
    Transform::HierarchyChanged();
    std::erase(g_canvases, this);
    detail::RemoveParticipant();
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : g_canvases)
        if (c->IsRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        return a->SortOrder != b->SortOrder ? a->SortOrder < b->SortOrder : a->_enableOrder < b->_enableOrder;
    });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    detail::UpdateCanvases();
}

void Canvas::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == g_screenW && height == g_screenH)) return;
    g_screenW = width;
    g_screenH = height;
    for (Canvas* c : RootCanvases()) {
        if (auto* s = c->GetComponent<CanvasScaler>(); s && s->IsActiveAndEnabled()) s->Handle();
        c->UpdateRootRect();
    }
}
void Canvas::SetDisplayScale(float scale) {
    if (scale > 0) g_displayScale = scale;
}
float Canvas::DisplayScale() {
    return g_displayScale;
}
int Canvas::ScreenWidth() {
    return g_screenW;
}
int Canvas::ScreenHeight() {
    return g_screenH;
}

Vector2 Canvas::ScreenToWorld(Vector2 screen) const {
    return {screen.x / _scaleFactor, (static_cast<float>(g_screenH) - screen.y) / _scaleFactor};
}
Vector2 Canvas::WorldToScreen(Vector2 world) const {
    return {world.x * _scaleFactor, static_cast<float>(g_screenH) - world.y * _scaleFactor};
}

void Canvas::UpdateRootRect() {
    Transform& t = GetTransform();
    Vector2 size{g_screenW / _scaleFactor, g_screenH / _scaleFactor};
    t.SetLocalScale({1, 1, 1});
    t.SetSizeDelta(size);
    t.SetAnchoredPosition(Vector2::Scale(t.Pivot(), size));
}

float CanvasScaler::ComputeScale(float w, float h) const {
    if (UiScaleMode == EScaleMode::ConstantPixelSize)
        return (ScaleFactor > 0 ? ScaleFactor : 1) * g_displayScale;
    Vector2 ref = ReferenceResolution;
    if (h > w && PortraitReferenceResolution.x > 0 && PortraitReferenceResolution.y > 0)
        ref = PortraitReferenceResolution;
    if (ref.x <= 0 || ref.y <= 0 || w <= 0 || h <= 0) return 1;
    if (ScreenMatchMode == EScreenMatchMode::Expand) return std::min(w / ref.x, h / ref.y);
    if (ScreenMatchMode == EScreenMatchMode::Shrink) return std::max(w / ref.x, h / ref.y);
    float lw = std::log2(w / ref.x);
    float lh = std::log2(h / ref.y);
    float m = Mathf::Clamp01(MatchWidthOrHeight);
    return std::pow(2.f, Mathf::LerpUnclamped(lw, lh, m));
}

void CanvasScaler::Handle() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsRootCanvas()) return;
    canvas->SetScaleFactor(
        ComputeScale(static_cast<float>(Canvas::ScreenWidth()), static_cast<float>(Canvas::ScreenHeight())));
}

} // namespace Orvana::UI
