#pragma once
// The colours the kit paints its own parts with (carets, selections, drop-down lists,
// scrollbars, tooltips, dialogs, toasts, focus rings). The application fills it from its theme;
// parts built in code read it when built and again when Version() moves.
#include "Orvana/Core/Math.h"

namespace Orvana::UI {

struct UIPalette {
    Color Surface{1, 1, 1, 1}; // pop-ups: lists, dialogs, tooltips
    Color SurfaceText{0.1f, 0.1f, 0.1f, 1};
    Color Border{0.46f, 0.5f, 0.56f, 1};  // control and pop-up edges (3:1 on both surfaces)
    Color Accent{0.15f, 0.39f, 0.92f, 1}; // the current item's mark, busy spinners, links
    Color AccentText{1, 1, 1, 1};         // text on Accent
    Color Highlight{0.85f, 0.9f, 1, 1};   // the hovered or keyboard-highlighted list item
    Color Caret{0.1f, 0.1f, 0.1f, 1};
    Color Selection{0.6f, 0.75f, 1, 0.6f};
    Color FocusRing{0.15f, 0.39f, 0.92f, 1};
    Color Backdrop{0, 0, 0, 0.55f}; // behind a modal dialog
    Color ScrollbarTrack{0, 0, 0, 0.08f};
    Color ScrollbarThumb{0.46f, 0.5f, 0.56f, 1};
    Color ToastBackground{0.13f, 0.15f, 0.18f, 0.96f};
    Color ToastText{1, 1, 1, 1};
    Color Good{0.1f, 0.5f, 0.2f, 1};
    Color Bad{0.75f, 0.1f, 0.1f, 1};

    static const UIPalette& Current();
    // Replaces the palette; Version() moves only when a colour changed.
    static void SetCurrent(const UIPalette& palette);
    static unsigned Version();

    bool operator==(const UIPalette&) const = default;

    // WCAG 2.1 relative luminance of an opaque colour, and the contrast ratio of two (1..21).
    static float RelativeLuminance(const Color& c);
    static float ContrastRatio(const Color& a, const Color& b);
    // Of the candidates, the one with the most contrast against the background.
    static Color MostContrasting(const Color& background, const Color& a, const Color& b);
};

} // namespace Orvana::UI
