#pragma once
// The drawing interface of the UI kit. One implementation over SDL_Renderer serves both a window
// (accelerated where the machine has it, software otherwise) and an offscreen surface (headless
// runs, screenshots, visual tests), so both draw the same pixels from the same calls.
//
// Contents
//   Creation      CreateForWindow, CreateOffscreen
//   Frame         BeginFrame ... EndFrame (presents, serves capture requests)
//   Textures      CreateTexture, UpdateTexture, DestroyTexture
//   Targets       CreateRenderTarget, BeginRenderTarget ... EndRenderTarget
//   Drawing       DrawRect, DrawTexture, DrawNineSlice, DrawQuads (alpha blended, tinted)
//   Clipping      PushClipRect / PopClipRect (each push intersects with the one below)
//   Read back     ReadPixels, CaptureNextFrame
//   Unchanged     BeginProbe ... EndProbe (whether a frame would show the last one's picture)
//
// Everything runs on the thread that created the renderer. Coordinates are pixels of the current
// target. Handles belong to the renderer that made them and die with it.
#include "Orvana/Render/Image.h"
#include "Orvana/Render/RenderTypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Orvana::Platform {
class Window;
}

namespace Orvana::Render {

struct RendererOptions {
    bool VSync = true;            // window only: presenting waits for the display's refresh
    bool AllowAccelerated = true; // window only: false forces the software renderer
};

struct CaptureResult {
    bool Ok = false;
    std::filesystem::path File;
    std::string Error;
};

class Renderer {
public:
    // Null on failure, with the reason in *error when given. The window must outlive the renderer.
    static std::unique_ptr<Renderer> CreateForWindow(Platform::Window& window,
                                                     const RendererOptions& options = {},
                                                     std::string* error = nullptr);
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsOffscreen() const;
    // Offscreen, pictures drawn 1:1 on whole pixels are blended by the renderer itself (the same
    // pixels as SDL's, within 1 per channel, and much faster); off sends them through SDL too.
    void SetDirectBlending(bool on);
    // Whether a clip rectangle through a scaled picture leaves the pixels it lets through as they
    // are unclipped: accelerated renderers, and offscreen with direct blending (smooth pictures).
    bool ClipsScaledPicturesExactly() const;
    bool IsAccelerated() const;
    bool HasVSync() const;
    std::string BackendName() const; // SDL's renderer name: "opengl", "software", ...
    PixelSize OutputSize() const;    // the frame's size in pixels (a window's drawable size)

    // -- Frame ---------------------------------------------------------------------------------
    // Starts drawing to the frame, cleared to this colour, with no clipping.
    void BeginFrame(Color clear);
    // Ends the frame: serves capture requests, then shows it (window) or keeps it in the surface
    // (offscreen). Unbalanced targets or clip rectangles are reported and reset.
    void EndFrame();
    // A frame that redraws only the damaged rectangle: it is cleared to the colour and clipped
    // there, and the rest of the last frame's picture stays. Where that picture is not kept (see
    // KeepsPicture) it starts a whole frame instead and returns false.
    bool BeginPartialFrame(Color clear, const Rect& damage);
    // Whether the last frame's picture is intact at the current output size: drawn completely,
    // not invalidated, not resized. A window keeps its picture in a frame texture of its own.
    bool KeepsPicture() const;

    // -- Textures ------------------------------------------------------------------------------
    // pixels may be null (contents undefined until updated); pitch 0 means tightly packed rows.
    // Returns no texture on failure (reported).
    TextureHandle CreateTexture(int width, int height, EPixelFormat format, const void* pixels, int pitch = 0,
                                ETextureAccess access = ETextureAccess::Static);
    // Replaces a sub-rectangle; pixels are in the texture's creation format. False when the
    // region is not inside the texture or the handle is unknown.
    bool UpdateTexture(TextureHandle texture, const PixelRect& region, const void* pixels, int pitch = 0);
    void DestroyTexture(TextureHandle texture);
    bool IsValid(TextureHandle texture) const;
    PixelSize TextureSize(TextureHandle texture) const; // {0, 0} for unknown handles
    void SetScaleMode(TextureHandle texture, EScaleMode mode);

    // -- Render targets ------------------------------------------------------------------------
    // A texture that can be drawn into and then drawn like any other. Starts transparent.
    TextureHandle CreateRenderTarget(int width, int height);
    // Draws go into the target until the matching EndRenderTarget; targets nest. The clip stack
    // starts empty inside and is restored afterwards.
    bool BeginRenderTarget(TextureHandle target, std::optional<Color> clear = std::nullopt);
    void EndRenderTarget();

    // -- Drawing -------------------------------------------------------------------------------
    void DrawRect(const Rect& rect, Color color);
    // Source in texture pixels. The tint multiplies the texture's colour and alpha (white leaves
    // the texture as it is; it is not defaulted here so that three-argument calls are unambiguous).
    void DrawTexture(TextureHandle texture, const Rect& source, const Rect& dest, Color tint);
    // The whole texture.
    void DrawTexture(TextureHandle texture, const Rect& dest, Color tint = Color::White());
    // The corners keep their size (times borderScale), edges stretch along one axis, the centre
    // along both. Borders that do not fit the destination shrink proportionally.
    void DrawNineSlice(TextureHandle texture, const Rect& source, const Borders& borders, const Rect& dest,
                       Color tint = Color::White(), float borderScale = 1.0f, bool fillCenter = true);
    // Many quads from one texture in one call (glyph runs).
    void DrawQuads(TextureHandle texture, std::span<const TexturedQuad> quads);

    // -- Clipping ------------------------------------------------------------------------------
    void PushClipRect(const Rect& rect);
    void PopClipRect();
    // The clip in force, or the whole target when none is pushed.
    Rect CurrentClipRect() const;

    // -- Read back -----------------------------------------------------------------------------
    // The current target's pixels as drawn so far. For a window, valid between BeginFrame and
    // EndFrame; offscreen, the last frame also stays readable after EndFrame. Inside a render
    // target the colours are premultiplied by their alpha (opaque pixels read as drawn).
    Image ReadPixels();
    // At the next EndFrame, writes the frame as a PNG file (folders created) and then calls done.
    void CaptureNextFrame(std::filesystem::path file, std::function<void(const CaptureResult&)> done = {});
    // At the next EndFrame, hands the frame to done.
    void CaptureNextFrame(std::function<void(Image)> done);
    // Like the file capture, but the frame is encoded and written on a worker thread, so the
    // frame loop does not wait for it; done runs on this renderer's thread in a later EndFrame
    // or FinishCaptures.
    void CaptureNextFrameAsync(std::filesystem::path file,
                               std::function<void(const CaptureResult&)> done = {});
    // Reports the asynchronous captures that are written (all of them, waiting, when wait is
    // set); returns how many are still being written.
    int FinishCaptures(bool wait);

    // -- Unchanged frames ----------------------------------------------------------------------
    // A frame that repeats the last drawn frame's calls (clear colour, size, draws, clips, targets)
    // with no texture changed since shows the same picture, so it need not be drawn or presented.
    // Between BeginProbe and EndProbe calls are only noted: nothing is drawn, clips still narrow
    // CurrentClipRect, textures are still created and updated. EndProbe is true when the frame
    // must be drawn: its calls differ, a texture or target changed since the last frame, a capture
    // is waiting, a target was drawn into without clearing, no frame was drawn yet, or Invalidate
    // was called. Call BeginFrame ... EndFrame with the same calls when it is true.
    void BeginProbe(Color clear);
    bool EndProbe();
    // The picture on the output is lost or must be drawn again (window exposed, restored, resized).
    void Invalidate();
    // The calls noted since a mark (in a frame or a probe), to compare one graphic's calls with
    // another frame's.
    size_t NoteMark() const;
    std::vector<std::uint8_t> NotesSince(size_t mark) const;
    bool CapturePending() const;
    // Counts changes to textures' pixels (uploads, render targets drawn into, destruction).
    std::uint64_t ContentVersion() const;
    // Frames drawn (BeginFrame to EndFrame) so far, and the drawing calls of the last one.
    long FramesDrawn() const;
    int LastFrameDrawCalls() const;

private:
    Renderer();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Orvana::Render
