#pragma once
// Draws the canvases through the render layer: root canvases in sort order, each subtree in
// sibling order, masks as clip rectangles. Textures (sprites, glyph atlas pages) are uploaded once
// and again only when they change.
#include "Orvana/Core/Math.h"
#include "Orvana/Render/RenderTypes.h"

#include <memory>

namespace Orvana::Render {
class Renderer;
}

namespace Orvana::UI {

class Canvas;
class Texture2D;

struct DrawStats {
    int Graphics = 0;       // graphics drawn in the last frame (none when it was skipped)
    int TextureUploads = 0; // texture creations and updates in the last frame
    int TextLayouts = 0;    // labels laid out anew in the last frame
    bool Drawn = false;     // false: the frame would have shown the last one's picture and was skipped
    bool Partial = false;   // drawn: only the damaged rectangle was redrawn
};

class DrawContext {
public:
    Render::Renderer& renderer;
    Canvas* canvas = nullptr;
    float scale = 1; // pixels per canvas unit
    DrawStats* stats = nullptr;

    // A world rectangle (canvas units, y up) as target pixels (y down).
    Render::Rect ToPixels(const Rect& world) const;
    Render::TextureHandle TextureFor(Texture2D& texture);
    Render::TextureHandle AtlasPage(unsigned page);
    static Render::Color ToRender(const Color& c);
};

class CanvasRenderer {
public:
    // Draws every root canvas into the renderer's current target (no BeginFrame/EndFrame).
    static void DrawCanvases(Render::Renderer& renderer);
    // The renderer the render phase draws into: BeginFrame(clear), canvases, EndFrame. Null stops.
    // A frame whose calls would repeat the last drawn frame's, with no texture changed since and
    // no capture waiting, is neither drawn nor presented (see Renderer::BeginProbe).
    static void Attach(Render::Renderer* renderer, Render::Color clear = {0, 0, 0, 255});
    static Render::Renderer* Attached();
    // On by default; off, every frame is drawn and presented.
    static void SetSkipUnchangedFrames(bool skip);
    static bool SkipsUnchangedFrames();
    // The next frame of the attached renderer is drawn even when nothing changed.
    static void RedrawNextFrame();
    // Forgets uploaded textures (their renderer is going away).
    static void ReleaseTextures();
    static const DrawStats& LastFrame();
};

} // namespace Orvana::UI
