#include "Orvana/Render/Renderer.h"

#include "Orvana/Platform/PlatformLog.h"
#include "Orvana/Platform/Window.h"
#include "Orvana/Render/ImageIO.h"
#include "SoftwareBlend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <unordered_map>
#include <vector>

namespace Orvana::Render {
namespace Log = Platform::PlatformLog;

namespace {

struct TextureEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    EPixelFormat format = EPixelFormat::RGBA8;
    // Render targets hold premultiplied colour while drawn into: drawing straight-alpha colour
    // over transparent black multiplies it in.
    bool isTarget = false;
    // Software only: the target's pixels were converted back to straight alpha for drawing.
    bool straight = false;
    // Offscreen only: the texture's pixels as ARGB8888, so that 1:1 copies are blended directly.
    std::vector<Uint32> argb;
    bool linear = false;
};

struct CaptureRequest {
    std::filesystem::path file;
    std::function<void(const CaptureResult&)> fileDone;
    std::function<void(Image)> imageDone;
    bool async = false;
};

// A capture being encoded and written on a worker thread.
struct PendingWrite {
    std::future<CaptureResult> result;
    std::function<void(const CaptureResult&)> done;
};

Uint32 SdlFormat(EPixelFormat format) {
    switch (format) {
    case EPixelFormat::RGBA8:
        return SDL_PIXELFORMAT_RGBA32;
    case EPixelFormat::BGRA8:
        return SDL_PIXELFORMAT_BGRA32;
    case EPixelFormat::A8:
        return SDL_PIXELFORMAT_ARGB8888;
    }
    return SDL_PIXELFORMAT_RGBA32;
}

int BytesPerPixel(EPixelFormat format) {
    return format == EPixelFormat::A8 ? 1 : 4;
}

// Coverage becomes white with that alpha, so a tint gives glyphs their colour.
std::vector<Uint32> ExpandCoverage(const void* pixels, int width, int height, int pitch) {
    std::vector<Uint32> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* rows = static_cast<const std::uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rows + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        for (int x = 0; x < width; ++x)
            out[static_cast<size_t>(y) * width + x] = (Uint32(row[x]) << 24) | 0x00FFFFFFu;
    }
    return out;
}

SDL_Rect ToPixels(const Rect& r) {
    const int left = static_cast<int>(std::lround(r.X));
    const int top = static_cast<int>(std::lround(r.Y));
    const int right = static_cast<int>(std::lround(r.Right()));
    const int bottom = static_cast<int>(std::lround(r.Bottom()));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

} // namespace

struct Renderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr; // offscreen only
    SDL_Renderer* renderer = nullptr;
    SDL_RendererInfo info{};

    std::unordered_map<std::uint32_t, TextureEntry> textures;
    std::uint32_t nextId = 1;

    // Render targets being drawn into, innermost last, with the clip stacks they interrupted.
    std::vector<TextureHandle> targets;
    std::vector<std::vector<Rect>> savedClips;
    std::vector<Rect> clips;
    bool clippedOut = false;

    // Drawing a render target needs "one, one minus source alpha". The software renderer cannot
    // blend that way; there a target is converted to straight alpha when drawing into it ends,
    // and back when it begins again (see ConvertTarget).
    SDL_BlendMode premultipliedBlend = SDL_BLENDMODE_BLEND;
    bool premultipliedSupported = false;
    bool software = false;
    bool directBlending = true;
    SDL_Surface* stretched = nullptr; // offscreen: a scaled picture before it is blended

    // A window draws into a texture of its own and copies it to the screen when presenting, so
    // that the picture survives the present and a later frame can redraw just a part of it.
    SDL_Texture* frameTexture = nullptr;
    PixelSize frameTextureSize;
    // The size the last frame was drawn at, and whether its picture is still there to build on.
    PixelSize drawnSize;
    bool pictureKept = false;
    size_t baseClips = 0; // clip rectangles a partial frame starts with (its damage)
    // A frame's clear is done on the first drawing call, or not at all when that call is an opaque
    // rectangle over everything the clear would cover (a screen's background): the same pixels.
    std::optional<Color> pendingClear;
    bool pendingClearPartial = false;
    Rect pendingClearArea;
    bool partialNotes = false; // the last drawn notes are of a partial frame

    std::vector<CaptureRequest> captures;
    std::vector<PendingWrite> writes;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // Every call of a frame is noted, so that the next frame can tell whether it would draw the
    // same picture: the calls of the last drawn frame, and a count of texture changes (uploads,
    // destroyed textures, targets drawn into) to compare with the one it was drawn at.
    enum class EMode { Idle, Frame, Probe };
    enum EOp : std::uint8_t {
        OpBegin = 1,
        OpRect,
        OpTexture,
        OpNineSlice,
        OpQuads,
        OpPushClip,
        OpPopClip,
        OpBeginTarget,
        OpEndTarget
    };
    EMode mode = EMode::Idle;
    std::vector<std::uint8_t> notes, drawnNotes;
    std::uint64_t contentVersion = 0, drawnContent = 0, frameContent = 0;
    bool invalid = true;
    bool accumulates = false; // a target drawn into without clearing: the same calls add up
    long framesDrawn = 0;
    int drawCalls = 0, lastDrawCalls = 0;
    // A probe's own target and clip stacks; the ones in force around it are kept aside.
    std::vector<TextureHandle> outerTargets;
    std::vector<std::vector<Rect>> outerSavedClips;
    std::vector<Rect> outerClips;

    void Append(const void* data, size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        notes.insert(notes.end(), bytes, bytes + size);
    }
    template <class... T> void Note(EOp op, const T&... values) {
        if (mode == EMode::Idle) {
            // Drawing into the output outside a frame changes the picture without a record of it.
            if (op >= OpRect && op <= OpQuads && targets.empty()) invalid = true;
            return;
        }
        notes.push_back(op);
        (Append(&values, sizeof(T)), ...);
        if (mode == EMode::Frame && op >= OpRect && op <= OpQuads) ++drawCalls;
    }
    bool Probing() const { return mode == EMode::Probe; }
    // A texture's pixels or the way it is drawn changed.
    void ContentChanged() { ++contentVersion; }

    ~Impl() {
        for (auto& w : writes)
            if (w.result.valid()) w.result.wait();
        for (auto& [id, entry] : textures)
            SDL_DestroyTexture(entry.texture);
        if (frameTexture != nullptr) SDL_DestroyTexture(frameTexture);
        if (stretched != nullptr) SDL_FreeSurface(stretched);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }

    bool Finish(std::string* error) {
        SDL_GetRendererInfo(renderer, &info);
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if ((info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) {
            if (error != nullptr)
                *error = std::string("renderer '") + info.name + "' cannot draw into textures";
            return false;
        }
        premultipliedBlend = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        if (SDL_Texture* probe =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1)) {
            premultipliedSupported = SDL_SetTextureBlendMode(probe, premultipliedBlend) == 0;
            SDL_DestroyTexture(probe);
        }
        return true;
    }

    TextureEntry* Find(TextureHandle handle) {
        auto it = textures.find(handle.Id);
        return it == textures.end() ? nullptr : &it->second;
    }

    PixelSize TargetSize() const {
        if (!targets.empty()) {
            auto it = textures.find(targets.back().Id);
            if (it != textures.end()) return {it->second.width, it->second.height};
        }
        PixelSize size;
        SDL_GetRendererOutputSize(renderer, &size.Width, &size.Height);
        return size;
    }

    void ApplyClip() {
        if (clips.empty()) {
            clippedOut = false;
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        const SDL_Rect r = ToPixels(clips.back());
        clippedOut = r.w <= 0 || r.h <= 0;
        if (!clippedOut) SDL_RenderSetClipRect(renderer, &r);
    }

    // Where frames are drawn when no render target is open: the window's frame texture, or the
    // offscreen surface (null).
    SDL_Texture* BaseTarget() {
        if (window == nullptr) return nullptr;
        // The window's own size: SDL gives the output size of whatever target is current.
        PixelSize size;
        SDL_GetWindowSizeInPixels(window, &size.Width, &size.Height);
        if (frameTexture == nullptr || !(frameTextureSize == size)) {
            if (frameTexture != nullptr) SDL_DestroyTexture(frameTexture);
            frameTexture = size.Width > 0 && size.Height > 0
                               ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                   SDL_TEXTUREACCESS_TARGET, size.Width, size.Height)
                               : nullptr;
            frameTextureSize = size;
            pictureKept = false;
            if (frameTexture != nullptr) SDL_SetTextureBlendMode(frameTexture, SDL_BLENDMODE_NONE);
        }
        return frameTexture;
    }

    // Does the frame's clear now, on the frame's own target, before anything else is drawn.
    void ResolveClear() {
        if (!pendingClear) return;
        const Color c = *pendingClear;
        pendingClear.reset();
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, c.R, c.G, c.B, c.A);
        if (pendingClearPartial) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            const SDL_Rect r = ToPixels(pendingClearArea);
            SDL_RenderFillRect(renderer, &r);
        } else {
            SDL_RenderClear(renderer);
        }
        ApplyClip();
    }
    // An opaque rectangle about to be drawn over all the clear would cover makes it unneeded.
    bool CoversClear(const Rect& rect) const {
        if (!pendingClear || !targets.empty() || clips.size() != baseClips) return false;
        const Rect& a = pendingClearArea;
        return rect.X <= a.X && rect.Y <= a.Y && rect.Right() >= a.Right() && rect.Bottom() >= a.Bottom();
    }

    SDL_Texture* CurrentTargetTexture() {
        if (targets.empty()) return BaseTarget();
        TextureEntry* entry = Find(targets.back());
        return entry != nullptr ? entry->texture : nullptr;
    }

    SDL_Color VertexColor(const TextureEntry& entry, Color tint) const {
        if (entry.isTarget && premultipliedSupported) {
            auto scale = [&](std::uint8_t c) { return static_cast<Uint8>((int(c) * tint.A + 127) / 255); };
            return {scale(tint.R), scale(tint.G), scale(tint.B), tint.A};
        }
        return {tint.R, tint.G, tint.B, tint.A};
    }

    struct Piece {
        float s0, s1, d0, d1;
    };
    // One axis of a quad in whole-texel pieces: the partly covered texels at either end and the
    // whole ones between, destinations rounded so that pieces meet on whole pixels.
    static int Split(float s0, float s1, float d0, float d1, int size, Piece (&out)[3]) {
        const float k = (d1 - d0) / (s1 - s0);
        auto map = [&](float at) { return d0 + (at - s0) * k; };
        auto texel = [&](float at) { return std::clamp(std::floor(at), 0.0f, float(size - 1)); };
        int n = 0;
        const float a = std::ceil(s0), b = std::floor(s1);
        if (a > b) {
            const float t = texel(s0);
            out[n++] = {t, t + 1, d0, d1};
        } else {
            if (s0 < a) out[n++] = {texel(s0), texel(s0) + 1, d0, map(a)};
            if (a < b) out[n++] = {a, b, map(a), map(b)};
            if (b < s1) out[n++] = {texel(b), texel(b) + 1, map(b), d1};
        }
        for (int i = 0; i < n; ++i) {
            out[i].d0 = std::round(out[i].d0);
            out[i].d1 = std::round(out[i].d1);
        }
        return n;
    }

    // Queues one textured quad, cut to the clip rectangle here rather than by SDL.
    //
    // SDL's software renderer draws a quad as a scaled copy with whole-pixel source rectangles,
    // and clips it by rounding the source: a magnified picture shifts at a clip edge, and one
    // stretched from a single texel vanishes. So for it a quad whose source does not fall on
    // whole texels is split into the whole-texel middle and the partly covered texels at its
    // edges, each drawn exactly. Accelerated renderers sample textures themselves and get the
    // quad as it is.
    void AddQuad(const TextureEntry& entry, Rect source, Rect dest, Color tint) {
        if (dest.IsEmpty() || source.IsEmpty() || tint.A == 0) return;
        if (DrawsScaledDirectly(entry)) {
            AddScaledQuad(entry, source, dest, tint);
            return;
        }
        if (!clips.empty()) {
            const Rect clipped = Intersect(dest, clips.back());
            if (clipped.IsEmpty()) return;
            const float sx = source.Width / dest.Width, sy = source.Height / dest.Height;
            source = {source.X + (clipped.X - dest.X) * sx, source.Y + (clipped.Y - dest.Y) * sy,
                      clipped.Width * sx, clipped.Height * sy};
            dest = clipped;
        }
        if (BlendDirectly(entry, source, dest, tint)) return;
        const SDL_Color color = VertexColor(entry, tint);
        if (!software) {
            EmitQuad(entry, source, dest, color);
            return;
        }
        Piece xs[3], ys[3];
        const int nx = Split(source.X, source.Right(), dest.X, dest.Right(), entry.width, xs);
        const int ny = Split(source.Y, source.Bottom(), dest.Y, dest.Bottom(), entry.height, ys);
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                if (xs[i].d1 <= xs[i].d0 || ys[j].d1 <= ys[j].d0) continue;
                EmitQuad(entry, {xs[i].s0, ys[j].s0, xs[i].s1 - xs[i].s0, ys[j].s1 - ys[j].s0},
                         {xs[i].d0, ys[j].d0, xs[i].d1 - xs[i].d0, ys[j].d1 - ys[j].d0}, color);
            }
    }

    // Offscreen, a picture drawn 1:1 on whole pixels into the surface is blended here: SDL's
    // software path costs several times more per quad, most of all for glyph runs.
    bool BlendDirectly(const TextureEntry& entry, const Rect& source, const Rect& dest, Color tint) {
        if (!directBlending || surface == nullptr || !targets.empty() || entry.argb.empty()) return false;
        auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
        if (!whole(source.X) || !whole(source.Y) || !whole(dest.X) || !whole(dest.Y) || !whole(dest.Width) ||
            !whole(dest.Height) || std::abs(source.Width - dest.Width) > 1e-3f ||
            std::abs(source.Height - dest.Height) > 1e-3f)
            return false;
        int sx = int(std::lround(source.X)), sy = int(std::lround(source.Y));
        int dx = int(std::lround(dest.X)), dy = int(std::lround(dest.Y));
        int w = int(std::lround(dest.Width)), h = int(std::lround(dest.Height));
        if (sx < 0 || sy < 0 || sx + w > entry.width || sy + h > entry.height) return false;
        // Quads are already cut to the clip rectangle; the surface's edges remain.
        if (dx < 0) {
            sx -= dx;
            w += dx;
            dx = 0;
        }
        if (dy < 0) {
            sy -= dy;
            h += dy;
            dy = 0;
        }
        w = std::min(w, surface->w - dx);
        h = std::min(h, surface->h - dy);
        if (w <= 0 || h <= 0) return true;
        // Whatever SDL still has queued lands first, in order.
        Flush(entry);
        SDL_RenderFlush(renderer);
        const int pitch = surface->pitch / 4;
        Detail::BlendArgb(entry.argb.data() + static_cast<size_t>(sy) * entry.width + sx, entry.width,
                          static_cast<Uint32*>(surface->pixels) + static_cast<size_t>(dy) * pitch + dx, pitch,
                          w, h, tint, entry.format != EPixelFormat::RGBA8,
                          entry.argb.data() + entry.argb.size(),
                          static_cast<Uint32*>(surface->pixels) + static_cast<size_t>(surface->h) * pitch,
                          entry.format == EPixelFormat::A8);
        return true;
    }

    bool DrawsScaledDirectly(const TextureEntry& entry) const {
        return directBlending && surface != nullptr && targets.empty() && entry.linear && !entry.argb.empty();
    }

    // Offscreen, a smoothly scaled picture is split into whole-texel pieces as below, each piece is
    // stretched whole (as SDL would stretch it unclipped) and only then cut to the clip rectangle
    // and blended: a partial frame at any canvas scale gives the pixels of a full one.
    void AddScaledQuad(const TextureEntry& entry, const Rect& source, const Rect& dest, Color tint) {
        const Rect clip = clips.empty() ? Rect{0, 0, float(surface->w), float(surface->h)} : clips.back();
        if (Intersect(dest, clip).IsEmpty()) return;
        Piece xs[3], ys[3];
        const int nx = Split(source.X, source.Right(), dest.X, dest.Right(), entry.width, xs);
        const int ny = Split(source.Y, source.Bottom(), dest.Y, dest.Bottom(), entry.height, ys);
        const int cx0 = int(clip.X), cy0 = int(clip.Y), cx1 = int(clip.Right()), cy1 = int(clip.Bottom());
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int dx0 = int(xs[i].d0), dx1 = int(xs[i].d1), dy0 = int(ys[j].d0), dy1 = int(ys[j].d1);
                const int sx0 = int(xs[i].s0), sx1 = int(xs[i].s1), sy0 = int(ys[j].s0), sy1 = int(ys[j].s1);
                const int w = dx1 - dx0, h = dy1 - dy0;
                if (w <= 0 || h <= 0 || sx1 <= sx0 || sy1 <= sy0) continue;
                const int x0 = std::max(dx0, cx0), x1 = std::min(dx1, cx1);
                const int y0 = std::max(dy0, cy0), y1 = std::min(dy1, cy1);
                if (x1 <= x0 || y1 <= y0) continue;
                const Uint32* pixels = nullptr;
                int pitch = 0;
                bool sameFormat = entry.format != EPixelFormat::RGBA8;
                if (w == sx1 - sx0 && h == sy1 - sy0) {
                    pixels = entry.argb.data() + static_cast<size_t>(sy0) * entry.width + sx0;
                    pitch = entry.width;
                } else {
                    if (stretched == nullptr || stretched->w < w || stretched->h < h) {
                        const int sw = std::max(w, stretched ? stretched->w : 0);
                        const int sh = std::max(h, stretched ? stretched->h : 0);
                        if (stretched != nullptr) SDL_FreeSurface(stretched);
                        stretched = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
                        if (stretched == nullptr) return;
                    }
                    sameFormat = true; // SDL blends its stretched copy as ARGB8888 too
                    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
                        const_cast<Uint32*>(entry.argb.data()), entry.width, entry.height, 32,
                        entry.width * 4, SDL_PIXELFORMAT_ARGB8888);
                    if (from == nullptr) return;
                    SDL_Rect sr{sx0, sy0, sx1 - sx0, sy1 - sy0}, dr{0, 0, w, h};
                    const int status = SDL_SoftStretchLinear(from, &sr, stretched, &dr);
                    SDL_FreeSurface(from);
                    if (status != 0) return;
                    pixels = static_cast<const Uint32*>(stretched->pixels);
                    pitch = stretched->pitch / 4;
                }
                Flush(entry);
                SDL_RenderFlush(renderer);
                const int spitch = surface->pitch / 4;
                Detail::BlendArgb(pixels + static_cast<size_t>(y0 - dy0) * pitch + (x0 - dx0), pitch,
                                  static_cast<Uint32*>(surface->pixels) + static_cast<size_t>(y0) * spitch +
                                      x0,
                                  spitch, x1 - x0, y1 - y0, tint, sameFormat);
            }
    }

    // Keeps the offscreen copy of a texture's pixels in step with an upload.
    void CopyPixels(TextureEntry& entry, const PixelRect& region, const void* pixels, int pitch) {
        if (surface == nullptr || entry.isTarget) return;
        // Three spare pixels at the end let blending read whole groups of four at the last row's end.
        if (entry.argb.empty()) entry.argb.assign(static_cast<size_t>(entry.width) * entry.height + 3, 0);
        const auto* rows = static_cast<const std::uint8_t*>(pixels);
        for (int y = 0; y < region.Height; ++y) {
            const std::uint8_t* in = rows + static_cast<size_t>(y) * pitch;
            Uint32* out = entry.argb.data() + static_cast<size_t>(region.Y + y) * entry.width + region.X;
            for (int x = 0; x < region.Width; ++x) {
                switch (entry.format) {
                case EPixelFormat::A8:
                    out[x] = (Uint32(in[x]) << 24) | 0x00FFFFFFu;
                    break;
                case EPixelFormat::RGBA8: {
                    const std::uint8_t* p = in + x * 4;
                    out[x] = (Uint32(p[3]) << 24) | (Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | p[2];
                    break;
                }
                case EPixelFormat::BGRA8: {
                    const std::uint8_t* p = in + x * 4;
                    out[x] = (Uint32(p[3]) << 24) | (Uint32(p[2]) << 16) | (Uint32(p[1]) << 8) | p[0];
                    break;
                }
                }
            }
        }
    }

    void EmitQuad(const TextureEntry& entry, const Rect& source, const Rect& dest, SDL_Color color) {
        // The software renderer truncates texture coordinates back to texels, and 29 / 100 * 100
        // falls just short of 29; a quarter texel inwards keeps every whole-texel source exact.
        const float nudge = software ? 0.25f : 0.0f;
        const float w = static_cast<float>(entry.width), h = static_cast<float>(entry.height);
        const float u0 = std::min(1.0f, (source.X + nudge) / w), v0 = std::min(1.0f, (source.Y + nudge) / h);
        const float u1 = std::min(1.0f, (source.Right() + nudge) / w);
        const float v1 = std::min(1.0f, (source.Bottom() + nudge) / h);
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{dest.X, dest.Y}, color, {u0, v0}});
        vertices.push_back({{dest.Right(), dest.Y}, color, {u1, v0}});
        vertices.push_back({{dest.Right(), dest.Bottom()}, color, {u1, v1}});
        vertices.push_back({{dest.X, dest.Bottom()}, color, {u0, v1}});
        for (int i : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + i);
    }

    void Flush(const TextureEntry& entry) {
        if (!vertices.empty()) {
            // Vertex colours carry the tint; the texture's own modulation must not add to it.
            SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(entry.texture, 255);
            SDL_RenderGeometry(renderer, entry.texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
        }
        vertices.clear();
        indices.clear();
    }

    // Software only: converts the current target's pixels between premultiplied alpha (while it
    // is drawn into) and straight alpha (while it is drawn, since only straight-alpha blending
    // is available).
    void ConvertTarget(TextureEntry& entry, bool toStraight) {
        std::vector<Uint32> pixels(static_cast<size_t>(entry.width) * entry.height);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 entry.width * 4) != 0)
            return;
        for (Uint32& p : pixels) {
            const Uint32 a = p >> 24;
            if (a == 255) continue;
            auto channel = [&](int shift) {
                const Uint32 c = (p >> shift) & 0xFF;
                const Uint32 v = toStraight ? (a == 0 ? 0 : std::min<Uint32>(255, (c * 255 + a / 2) / a))
                                            : (c * a + 127) / 255;
                return v << shift;
            };
            p = (a << 24) | channel(16) | channel(8) | channel(0);
        }
        SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), entry.width * 4);
        entry.straight = toStraight;
    }

    Image Read() {
        if (targets.empty()) ResolveClear();
        const PixelSize size = TargetSize();
        Image image;
        if (size.Width <= 0 || size.Height <= 0) return image;
        image.Width = size.Width;
        image.Height = size.Height;
        image.Pixels.resize(static_cast<size_t>(size.Width) * size.Height * 4);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels.data(),
                                 size.Width * 4) != 0) {
            Log::Error(std::string("Renderer: cannot read pixels: ") + SDL_GetError());
            return {};
        }
        return image;
    }
};

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateForWindow(Platform::Window& window, const RendererOptions& options,
                                                    std::string* error) {
    std::unique_ptr<Renderer> result(new Renderer());
    Impl& impl = *result->_impl;
    impl.window = static_cast<SDL_Window*>(window.NativeHandle());
    const Uint32 vsync = options.VSync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (options.AllowAccelerated)
        impl.renderer = SDL_CreateRenderer(impl.window, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (impl.renderer == nullptr) {
        if (options.AllowAccelerated)
            Log::Info(std::string("Renderer: no accelerated renderer (") + SDL_GetError() +
                      "), drawing in software");
        impl.renderer =
            SDL_CreateRenderer(impl.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE | vsync);
    }
    if (impl.renderer == nullptr) {
        if (error != nullptr) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    if (!impl.Finish(error)) return nullptr;
    return result;
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error != nullptr) *error = "offscreen size must be positive";
        return nullptr;
    }
    std::unique_ptr<Renderer> result(new Renderer());
    Impl& impl = *result->_impl;
    // ARGB8888 is what SDL's software blitters are fastest at.
    impl.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl.surface == nullptr) {
        if (error != nullptr) *error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    impl.renderer = SDL_CreateSoftwareRenderer(impl.surface);
    if (impl.renderer == nullptr) {
        if (error != nullptr) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    if (!impl.Finish(error)) return nullptr;
    return result;
}

void Renderer::SetDirectBlending(bool on) {
    _impl->directBlending = on;
}

bool Renderer::ClipsScaledPicturesExactly() const {
    return !_impl->software || (_impl->surface != nullptr && _impl->directBlending);
}

bool Renderer::IsOffscreen() const {
    return _impl->surface != nullptr;
}
bool Renderer::IsAccelerated() const {
    return (_impl->info.flags & SDL_RENDERER_ACCELERATED) != 0;
}
bool Renderer::HasVSync() const {
    return (_impl->info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}
std::string Renderer::BackendName() const {
    return _impl->info.name != nullptr ? _impl->info.name : "";
}

PixelSize Renderer::OutputSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(_impl->renderer, &size.Width, &size.Height);
    return size;
}

// -- Frame -------------------------------------------------------------------------------------

void Renderer::BeginFrame(Color clear) {
    Impl& impl = *_impl;
    if (impl.Probing()) EndProbe();
    if (!impl.targets.empty()) {
        Log::Error("Renderer: BeginFrame inside a render target; the target was ended");
        impl.targets.clear();
        impl.savedClips.clear();
    }
    SDL_SetRenderTarget(impl.renderer, impl.BaseTarget());
    impl.clips.clear();
    impl.baseClips = 0;
    impl.ApplyClip();
    const PixelSize size = OutputSize();
    impl.pendingClear = clear;
    impl.pendingClearPartial = false;
    impl.pendingClearArea = {0, 0, float(size.Width), float(size.Height)};
    impl.mode = Impl::EMode::Frame;
    impl.notes.clear();
    impl.drawCalls = 0;
    impl.frameContent = impl.contentVersion;
    impl.partialNotes = false;
    impl.Note(Impl::OpBegin, clear, OutputSize());
}

bool Renderer::KeepsPicture() const {
    Impl& impl = *_impl;
    if (!impl.pictureKept || impl.invalid || impl.framesDrawn == 0 || !(impl.drawnSize == OutputSize()))
        return false;
    impl.BaseTarget(); // a window whose size changed loses its frame texture here
    return impl.pictureKept;
}

bool Renderer::BeginPartialFrame(Color clear, const Rect& damage) {
    Impl& impl = *_impl;
    if (!KeepsPicture()) {
        BeginFrame(clear);
        return false;
    }
    if (impl.Probing()) EndProbe();
    if (!impl.targets.empty()) {
        Log::Error("Renderer: BeginPartialFrame inside a render target; the target was ended");
        impl.targets.clear();
        impl.savedClips.clear();
    }
    SDL_SetRenderTarget(impl.renderer, impl.BaseTarget());
    const SDL_Rect pixels = ToPixels(damage);
    const PixelSize size = OutputSize();
    const Rect whole{0, 0, float(size.Width), float(size.Height)};
    impl.clips.assign(1,
                      Intersect({float(pixels.x), float(pixels.y), float(pixels.w), float(pixels.h)}, whole));
    impl.baseClips = 1;
    impl.ApplyClip();
    impl.mode = Impl::EMode::Frame;
    impl.notes.clear();
    impl.drawCalls = 0;
    impl.frameContent = impl.contentVersion;
    impl.partialNotes = true;
    if (!impl.clippedOut) {
        // The clear colour replaces what was there, as a full frame's clear does.
        impl.pendingClear = clear;
        impl.pendingClearPartial = true;
        impl.pendingClearArea = impl.clips.back();
    }
    return true;
}

void Renderer::EndFrame() {
    Impl& impl = *_impl;
    FinishCaptures(false);
    if (impl.targets.empty()) impl.ResolveClear();
    // A frame left unbalanced is not trusted to be repeated.
    const bool unbalanced = !impl.targets.empty() || impl.clips.size() != impl.baseClips;
    if (!impl.targets.empty()) {
        Log::Error("Renderer: EndFrame with a render target still open; it was ended");
        impl.targets.clear();
        impl.clips = impl.savedClips.empty() ? impl.clips : impl.savedClips.front();
        impl.savedClips.clear();
        SDL_SetRenderTarget(impl.renderer, impl.BaseTarget());
    }
    if (impl.clips.size() > impl.baseClips) {
        Log::Warning("Renderer: EndFrame with " + std::to_string(impl.clips.size() - impl.baseClips) +
                     " clip rectangle(s) still pushed");
    }
    if (!impl.clips.empty()) {
        impl.clips.clear();
        impl.baseClips = 0;
        impl.ApplyClip();
    }
    if (!impl.captures.empty()) {
        std::vector<CaptureRequest> requests = std::move(impl.captures);
        impl.captures.clear();
        Image frame = impl.Read();
        // A frame on screen is opaque, whatever the back buffer's alpha channel holds.
        for (size_t i = 3; i < frame.Pixels.size(); i += 4)
            frame.Pixels[i] = 255;
        for (CaptureRequest& request : requests) {
            if (request.imageDone) {
                request.imageDone(frame);
                continue;
            }
            if (request.async && !frame.IsEmpty()) {
                std::filesystem::path file = request.file;
                impl.writes.push_back({std::async(std::launch::async,
                                                  [frame, file] {
                                                      CaptureResult r;
                                                      r.File = file;
                                                      r.Ok = SavePng(file, frame, &r.Error);
                                                      return r;
                                                  }),
                                       std::move(request.fileDone)});
                continue;
            }
            CaptureResult result;
            result.File = request.file;
            if (frame.IsEmpty())
                result.Error = "the frame could not be read";
            else
                result.Ok = SavePng(request.file, frame, &result.Error);
            if (!result.Ok) Log::Error("Screen capture: " + result.Error);
            if (request.fileDone) request.fileDone(result);
        }
    }
    if (impl.frameTexture != nullptr && impl.window != nullptr) {
        SDL_SetRenderTarget(impl.renderer, nullptr);
        SDL_RenderCopy(impl.renderer, impl.frameTexture, nullptr, nullptr);
    }
    SDL_RenderPresent(impl.renderer);
    if (impl.frameTexture != nullptr && impl.window != nullptr)
        SDL_SetRenderTarget(impl.renderer, impl.frameTexture);
    impl.drawnSize = OutputSize();
    impl.pictureKept = impl.mode == Impl::EMode::Frame && !unbalanced;
    if (impl.mode == Impl::EMode::Frame) {
        impl.drawnNotes.swap(impl.notes);
        // Textures changed while the frame drew may have been drawn before they changed.
        impl.drawnContent = impl.frameContent;
        impl.invalid = unbalanced;
        impl.lastDrawCalls = impl.drawCalls;
    } else {
        impl.invalid = true; // EndFrame without BeginFrame
    }
    impl.mode = Impl::EMode::Idle;
    ++impl.framesDrawn;
}

void Renderer::BeginProbe(Color clear) {
    Impl& impl = *_impl;
    if (impl.mode == Impl::EMode::Probe) EndProbe();
    impl.outerTargets = std::move(impl.targets);
    impl.outerSavedClips = std::move(impl.savedClips);
    impl.outerClips = std::move(impl.clips);
    impl.targets.clear();
    impl.savedClips.clear();
    impl.clips.clear();
    impl.mode = Impl::EMode::Probe;
    impl.notes.clear();
    impl.accumulates = false;
    impl.Note(Impl::OpBegin, clear, OutputSize());
}

bool Renderer::EndProbe() {
    Impl& impl = *_impl;
    if (impl.mode != Impl::EMode::Probe) return true;
    const bool balanced = impl.targets.empty() && impl.clips.empty();
    impl.targets = std::move(impl.outerTargets);
    impl.savedClips = std::move(impl.outerSavedClips);
    impl.clips = std::move(impl.outerClips);
    impl.mode = Impl::EMode::Idle;
    const bool same = balanced && !impl.invalid && !impl.accumulates && impl.framesDrawn > 0 &&
                      !impl.partialNotes && impl.captures.empty() &&
                      impl.contentVersion == impl.drawnContent && impl.notes == impl.drawnNotes;
    return !same;
}

void Renderer::Invalidate() {
    _impl->invalid = true;
    _impl->pictureKept = false;
}
size_t Renderer::NoteMark() const {
    return _impl->notes.size();
}
std::vector<std::uint8_t> Renderer::NotesSince(size_t mark) const {
    const auto& notes = _impl->notes;
    if (mark >= notes.size()) return {};
    return {notes.begin() + static_cast<long>(mark), notes.end()};
}
bool Renderer::CapturePending() const {
    return !_impl->captures.empty();
}
std::uint64_t Renderer::ContentVersion() const {
    return _impl->contentVersion;
}
long Renderer::FramesDrawn() const {
    return _impl->framesDrawn;
}
int Renderer::LastFrameDrawCalls() const {
    return _impl->lastDrawCalls;
}

// -- Textures ----------------------------------------------------------------------------------

TextureHandle Renderer::CreateTexture(int width, int height, EPixelFormat format, const void* pixels,
                                      int pitch, ETextureAccess access) {
    Impl& impl = *_impl;
    if (width <= 0 || height <= 0) {
        Log::Error("Renderer: texture size must be positive");
        return {};
    }
    const int access_ =
        access == ETextureAccess::Streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* texture = SDL_CreateTexture(impl.renderer, SdlFormat(format), access_, width, height);
    if (texture == nullptr) {
        Log::Error("Renderer: cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                   " texture: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const TextureHandle handle{impl.nextId++};
    impl.textures[handle.Id] = {texture, width, height, format, false, false, {}, false};
    // Undefined contents would show as noise; a new texture starts transparent.
    std::vector<std::uint8_t> blank;
    if (pixels == nullptr) {
        blank.assign(static_cast<size_t>(width) * height * BytesPerPixel(format), 0);
        pixels = blank.data();
        pitch = 0;
    }
    UpdateTexture(handle, {0, 0, width, height}, pixels, pitch);
    return handle;
}

bool Renderer::UpdateTexture(TextureHandle handle, const PixelRect& region, const void* pixels, int pitch) {
    TextureEntry* entry = _impl->Find(handle);
    if (entry == nullptr || pixels == nullptr || entry->isTarget) return false;
    if (region.Width <= 0 || region.Height <= 0 || region.X < 0 || region.Y < 0 ||
        region.X + region.Width > entry->width || region.Y + region.Height > entry->height) {
        Log::Error("Renderer: texture update outside the texture");
        return false;
    }
    if (pitch == 0) pitch = region.Width * BytesPerPixel(entry->format);
    const SDL_Rect rect{region.X, region.Y, region.Width, region.Height};
    int status = 0;
    if (entry->format == EPixelFormat::A8) {
        const std::vector<Uint32> expanded = ExpandCoverage(pixels, region.Width, region.Height, pitch);
        status = SDL_UpdateTexture(entry->texture, &rect, expanded.data(), region.Width * 4);
    } else {
        status = SDL_UpdateTexture(entry->texture, &rect, pixels, pitch);
    }
    if (status != 0) Log::Error(std::string("Renderer: texture update failed: ") + SDL_GetError());
    if (status == 0) _impl->CopyPixels(*entry, region, pixels, pitch);
    _impl->ContentChanged();
    return status == 0;
}

void Renderer::DestroyTexture(TextureHandle handle) {
    Impl& impl = *_impl;
    auto it = impl.textures.find(handle.Id);
    if (it == impl.textures.end()) return;
    if (std::find(impl.targets.begin(), impl.targets.end(), handle) != impl.targets.end()) {
        Log::Error("Renderer: a render target cannot be destroyed while it is drawn into");
        return;
    }
    SDL_DestroyTexture(it->second.texture);
    impl.textures.erase(it);
    impl.ContentChanged();
}

bool Renderer::IsValid(TextureHandle handle) const {
    return _impl->Find(handle) != nullptr;
}

PixelSize Renderer::TextureSize(TextureHandle handle) const {
    const TextureEntry* entry = _impl->Find(handle);
    return entry != nullptr ? PixelSize{entry->width, entry->height} : PixelSize{};
}

void Renderer::SetScaleMode(TextureHandle handle, EScaleMode mode) {
    if (TextureEntry* entry = _impl->Find(handle)) {
        SDL_SetTextureScaleMode(entry->texture,
                                mode == EScaleMode::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        entry->linear = mode != EScaleMode::Nearest;
        _impl->ContentChanged();
    }
}

// -- Render targets ----------------------------------------------------------------------------

TextureHandle Renderer::CreateRenderTarget(int width, int height) {
    Impl& impl = *_impl;
    if (width <= 0 || height <= 0) {
        Log::Error("Renderer: render target size must be positive");
        return {};
    }
    SDL_Texture* texture =
        SDL_CreateTexture(impl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) {
        Log::Error(std::string("Renderer: cannot create a render target: ") + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture,
                            impl.premultipliedSupported ? impl.premultipliedBlend : SDL_BLENDMODE_BLEND);
    const TextureHandle handle{impl.nextId++};
    impl.textures[handle.Id] = {texture, width, height, EPixelFormat::RGBA8, true, false, {}, false};
    // Cleared for real even while a probe or a frame is noting calls, on the stacks SDL is at.
    const Impl::EMode mode = impl.mode;
    auto swapStacks = [&] {
        std::swap(impl.targets, impl.outerTargets);
        std::swap(impl.savedClips, impl.outerSavedClips);
        std::swap(impl.clips, impl.outerClips);
    };
    if (mode == Impl::EMode::Probe) swapStacks();
    impl.mode = Impl::EMode::Idle;
    if (BeginRenderTarget(handle, Color::Transparent())) EndRenderTarget();
    impl.mode = mode;
    if (mode == Impl::EMode::Probe) swapStacks();
    return handle;
}

bool Renderer::BeginRenderTarget(TextureHandle target, std::optional<Color> clear) {
    Impl& impl = *_impl;
    impl.Note(Impl::OpBeginTarget, target, clear.has_value(), clear.value_or(Color::Transparent()));
    if (impl.Probing()) {
        const TextureEntry* entry = impl.Find(target);
        if (entry == nullptr || !entry->isTarget ||
            std::find(impl.targets.begin(), impl.targets.end(), target) != impl.targets.end())
            return false;
        if (!clear) impl.accumulates = true;
        impl.targets.push_back(target);
        impl.savedClips.push_back(std::move(impl.clips));
        impl.clips.clear();
        return true;
    }
    TextureEntry* entry = impl.Find(target);
    if (entry == nullptr || !entry->isTarget) {
        Log::Error("Renderer: not a render target");
        return false;
    }
    if (impl.targets.empty()) impl.ResolveClear();
    if (std::find(impl.targets.begin(), impl.targets.end(), target) != impl.targets.end()) {
        Log::Error("Renderer: a render target cannot be drawn into itself");
        return false;
    }
    if (SDL_SetRenderTarget(impl.renderer, entry->texture) != 0) {
        Log::Error(std::string("Renderer: cannot draw into the render target: ") + SDL_GetError());
        return false;
    }
    impl.targets.push_back(target);
    impl.savedClips.push_back(std::move(impl.clips));
    impl.clips.clear();
    impl.ApplyClip();
    if (clear) {
        // The target holds premultiplied colour.
        auto scale = [&](std::uint8_t c) { return static_cast<Uint8>((int(c) * clear->A + 127) / 255); };
        SDL_SetRenderDrawColor(impl.renderer, scale(clear->R), scale(clear->G), scale(clear->B), clear->A);
        SDL_RenderClear(impl.renderer);
        entry->straight = false;
    } else if (entry->straight) {
        impl.ConvertTarget(*entry, false);
    }
    return true;
}

void Renderer::EndRenderTarget() {
    Impl& impl = *_impl;
    impl.Note(Impl::OpEndTarget);
    if (impl.Probing()) {
        if (impl.targets.empty()) return;
        impl.targets.pop_back();
        impl.clips = std::move(impl.savedClips.back());
        impl.savedClips.pop_back();
        return;
    }
    if (impl.targets.empty()) {
        Log::Error("Renderer: EndRenderTarget without BeginRenderTarget");
        return;
    }
    // Outside a frame nothing notes what the target now holds; inside one the frame's calls do.
    if (impl.mode == Impl::EMode::Idle) impl.ContentChanged();
    if (!impl.premultipliedSupported)
        if (TextureEntry* entry = impl.Find(impl.targets.back())) impl.ConvertTarget(*entry, true);
    impl.targets.pop_back();
    impl.clips = std::move(impl.savedClips.back());
    impl.savedClips.pop_back();
    SDL_SetRenderTarget(impl.renderer, impl.CurrentTargetTexture());
    impl.ApplyClip();
}

// -- Drawing -----------------------------------------------------------------------------------

void Renderer::DrawRect(const Rect& rect, Color color) {
    Impl& impl = *_impl;
    impl.Note(Impl::OpRect, rect, color);
    if (impl.Probing()) return;
    if (color.A == 255 && impl.CoversClear(rect))
        impl.pendingClear.reset();
    else
        impl.ResolveClear();
    if (impl.clippedOut || rect.IsEmpty() || color.A == 0) return;
    // An opaque colour gives the same pixels unblended, and the software renderer fills those fast.
    SDL_SetRenderDrawBlendMode(impl.renderer, color.A == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(impl.renderer, color.R, color.G, color.B, color.A);
    const SDL_FRect r{rect.X, rect.Y, rect.Width, rect.Height};
    SDL_RenderFillRectF(impl.renderer, &r);
}

void Renderer::DrawTexture(TextureHandle handle, const Rect& source, const Rect& dest, Color tint) {
    Impl& impl = *_impl;
    impl.Note(Impl::OpTexture, handle, source, dest, tint);
    if (impl.Probing()) return;
    impl.ResolveClear();
    TextureEntry* entry = impl.Find(handle);
    if (entry == nullptr || impl.clippedOut) return;
    impl.AddQuad(*entry, source, dest, tint);
    impl.Flush(*entry);
}

void Renderer::DrawTexture(TextureHandle handle, const Rect& dest, Color tint) {
    const PixelSize size = TextureSize(handle);
    DrawTexture(handle, {0, 0, float(size.Width), float(size.Height)}, dest, tint);
}

void Renderer::DrawNineSlice(TextureHandle handle, const Rect& source, const Borders& borders,
                             const Rect& dest, Color tint, float borderScale, bool fillCenter) {
    Impl& impl = *_impl;
    impl.Note(Impl::OpNineSlice, handle, source, borders, dest, tint, borderScale, fillCenter);
    if (impl.Probing()) return;
    impl.ResolveClear();
    TextureEntry* entry = impl.Find(handle);
    if (entry == nullptr || impl.clippedOut || tint.A == 0 || dest.IsEmpty()) return;

    // Source and destination cut lines along one axis: start, after the first border, before the
    // second, end. Borders wider than the destination shrink in proportion.
    auto cuts = [&](float start, float length, float first, float second, float destStart, float destLength,
                    float(&src)[4], float(&dst)[4]) {
        first = std::clamp(first, 0.0f, length);
        second = std::clamp(second, 0.0f, length - first);
        float a = first * borderScale, b = second * borderScale;
        if (a + b > destLength && a + b > 0) {
            const float shrink = destLength / (a + b);
            a *= shrink;
            b *= shrink;
        }
        src[0] = start;
        src[1] = start + first;
        src[2] = start + length - second;
        src[3] = start + length;
        dst[0] = destStart;
        dst[1] = destStart + a;
        dst[2] = destStart + destLength - b;
        dst[3] = destStart + destLength;
    };
    float sx[4], sy[4], dx[4], dy[4];
    cuts(source.X, source.Width, borders.Left, borders.Right, dest.X, dest.Width, sx, dx);
    cuts(source.Y, source.Height, borders.Top, borders.Bottom, dest.Y, dest.Height, sy, dy);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            const Rect src{sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
            const Rect dst{dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]};
            impl.AddQuad(*entry, src, dst, tint);
        }
    }
    impl.Flush(*entry);
}

void Renderer::DrawQuads(TextureHandle handle, std::span<const TexturedQuad> quads) {
    Impl& impl = *_impl;
    impl.Note(Impl::OpQuads, handle, quads.size());
    if (impl.mode != Impl::EMode::Idle) impl.Append(quads.data(), quads.size_bytes());
    if (impl.Probing()) return;
    impl.ResolveClear();
    TextureEntry* entry = impl.Find(handle);
    if (entry == nullptr || impl.clippedOut) return;
    for (const TexturedQuad& quad : quads)
        impl.AddQuad(*entry, quad.Source, quad.Dest, quad.Tint);
    impl.Flush(*entry);
}

// -- Clipping ----------------------------------------------------------------------------------

void Renderer::PushClipRect(const Rect& rect) {
    Impl& impl = *_impl;
    // Clipping works on whole pixels, so quads and rectangles meet the same edges.
    const SDL_Rect pixels = ToPixels(rect);
    const Rect rounded{float(pixels.x), float(pixels.y), float(pixels.w), float(pixels.h)};
    impl.Note(Impl::OpPushClip, rounded);
    impl.clips.push_back(Intersect(rounded, CurrentClipRect()));
    if (!impl.Probing()) impl.ApplyClip();
}

void Renderer::PopClipRect() {
    Impl& impl = *_impl;
    impl.Note(Impl::OpPopClip);
    if (impl.Probing()) {
        if (!impl.clips.empty()) impl.clips.pop_back();
        return;
    }
    if (impl.clips.size() <= (impl.targets.empty() ? impl.baseClips : 0)) {
        Log::Error("Renderer: PopClipRect without PushClipRect");
        return;
    }
    impl.clips.pop_back();
    impl.ApplyClip();
}

Rect Renderer::CurrentClipRect() const {
    if (!_impl->clips.empty()) return _impl->clips.back();
    const PixelSize size = _impl->TargetSize();
    return {0, 0, float(size.Width), float(size.Height)};
}

// -- Read back ---------------------------------------------------------------------------------

Image Renderer::ReadPixels() {
    return _impl->Read();
}

void Renderer::CaptureNextFrame(std::filesystem::path file, std::function<void(const CaptureResult&)> done) {
    _impl->captures.push_back({std::move(file), std::move(done), {}});
}

void Renderer::CaptureNextFrame(std::function<void(Image)> done) {
    _impl->captures.push_back({{}, {}, std::move(done)});
}

void Renderer::CaptureNextFrameAsync(std::filesystem::path file,
                                     std::function<void(const CaptureResult&)> done) {
    _impl->captures.push_back({std::move(file), std::move(done), {}, true});
}

int Renderer::FinishCaptures(bool wait) {
    auto& writes = _impl->writes;
    // Callbacks may ask for more captures: take the finished ones out first.
    std::vector<PendingWrite> finished;
    for (auto it = writes.begin(); it != writes.end();) {
        if (wait || it->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            finished.push_back(std::move(*it));
            it = writes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& w : finished) {
        CaptureResult result = w.result.get();
        if (!result.Ok) Log::Error("Screen capture: " + result.Error);
        if (w.done) w.done(result);
    }
    return static_cast<int>(writes.size());
}

} // namespace Orvana::Render
