#pragma once
// Canvases are the roots of drawing: a screen-space rectangle the size of the screen (divided by
// the canvas's scale factor). Root canvases draw in sort order; inside one, sibling order is
// draw order.
#include "Orvana/Core/Component.h"

#include <vector>

namespace Orvana::UI {

class Canvas : public Component {
public:
    int SortOrder = 0;

    // Canvas units per screen pixel are 1 / ScaleFactor.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float scale);
    bool IsRootCanvas() const;
    Canvas* RootCanvas();

    // Brings every canvas up to date now: screen sizes, scalers and pending layout rebuilds.
    static void ForceUpdateCanvases();
    // Enabled root canvases, in draw order (sort order, then the order they were enabled).
    static std::vector<Canvas*> RootCanvases();

    // The screen (the renderer's output) in pixels; set by the host.
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();
    // Pixels per window unit of the screen (2 on a high-density display); constant-pixel-size
    // scalers and canvases without a scaler multiply by it, so the UI keeps its apparent size.
    static void SetDisplayScale(float scale);
    static float DisplayScale();

    // Screen pixels (top-left origin, y down) to this canvas's world units (y up), and back.
    Vector2 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector2 world) const;

    // Sizes the root rectangle to the screen; called each frame before layout.
    void UpdateRootRect();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _scaleFactor = 1;
    long _enableOrder = 0;
};

// Decides a root canvas's scale factor from the screen size.
class CanvasScaler : public Component {
public:
    enum class EScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    // How a screen of another shape than the reference scales: by MatchWidthOrHeight, or so that
    // the reference rectangle fits inside the screen (Expand: nothing is cut off) or covers it.
    enum class EScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    EScaleMode UiScaleMode = EScaleMode::ConstantPixelSize;
    float ScaleFactor = 1;                 // constant pixel size
    Vector2 ReferenceResolution{800, 600}; // scale with screen size
    float MatchWidthOrHeight = 0;          // 0: match width, 1: match height, between: log-blend
    EScreenMatchMode ScreenMatchMode = EScreenMatchMode::MatchWidthOrHeight;
    // Used instead of ReferenceResolution on screens taller than wide, when set (portrait layouts).
    Vector2 PortraitReferenceResolution{0, 0};

    // The scale this scaler gives for a screen of that many pixels.
    float ComputeScale(float screenWidth, float screenHeight) const; // display scale aside
    void Handle();

protected:
    void OnEnable() override { Handle(); }
};

} // namespace Orvana::UI
