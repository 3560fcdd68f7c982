#pragma once
// Shared state of the UI kit's frame work: the runtime hooks, installed while any canvas or event
// system is enabled and removed when the last one goes (so a runtime reset leaves nothing behind).
#include "Orvana/Core/Math.h"
#include "Orvana/Render/RenderTypes.h"

#include <string>

namespace Orvana {
class SceneObject;
}
namespace Orvana::Render {
class Renderer;
}

namespace Orvana::UI {
class Graphic;
}

namespace Orvana::UI::detail {

// Change tracking of the drawing (CanvasRenderer.cpp): what the next frame must draw again.
void MarkGraphicDirty(Graphic& g); // where it was and where it is
void GraphicRemoved(Graphic& g);   // where it was
void StartFade(Graphic& g);        // every frame until its colour fade ends
void SetPolled(Graphic& g, bool polled);
void WatchTargetView(Graphic& g); // again whenever the renderer's textures change
void CountTextLayout();           // a label laid out anew (DrawStats)

void AddParticipant();
void RemoveParticipant();

// Layout phase: canvases sized, scalers applied, marked layouts rebuilt.
void UpdateCanvases();
// Render phase with an attached renderer: a whole frame of canvases.
void RenderAttachedFrame(Render::Renderer& renderer);
// Frames drawn by RenderAttachedFrame so far (a host draws a frame itself when no canvas did).
long RenderedFrames();

inline Render::Color ToRenderColor(const Color& c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The screen rectangle (pixels, y down) of an object, through its root canvas.
bool ScreenRect(const SceneObject& object, Render::Rect& out, float* scale = nullptr);
// Screen pixels to the object's local rectangle space (pivot at 0,0, y up).
bool ScreenToLocal(const SceneObject& object, Vector2 screen, Vector2& local);

// UTF-8 helpers for fields that edit text.
int NextCodePoint(const std::string& s, int pos);
int PrevCodePoint(const std::string& s, int pos);
int CodePointCount(const std::string& s, int end);

} // namespace Orvana::UI::detail

namespace Orvana::UI::detail {
// Fills a rounded rectangle (target pixels), less `inner` when given (rings), edges smoothed.
void FillRoundedRect(Render::Renderer& out, const Render::Rect& outer, float outerRadius,
                     const Render::Rect* inner, float innerRadius, Render::Color color);
} // namespace Orvana::UI::detail
