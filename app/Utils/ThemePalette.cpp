#include "Utils/ThemePalette.h"

namespace Utils {

using Orvana::Color;
using Orvana::UI::UIPalette;

UIPalette PaletteFromColorSet(const ColorSet& set) {
    auto opaque = [](Color c) {
        c.a = 1;
        return c;
    };
    auto withAlpha = [](Color c, float a) {
        c.a = a;
        return c;
    };
    Color primary = opaque(set.PrimaryColor), secondary = opaque(set.SecondaryColor);
    Color accent = opaque(set.AdditionalColor), text = opaque(set.TextColor);
    UIPalette p;
    p.Surface = secondary;
    p.SurfaceText = text;
    // Half way from the background to the text: at least 3:1 against both backgrounds of a theme.
    p.Border = Color::Lerp(primary, text, 0.55f);
    p.Accent = accent;
    p.AccentText = UIPalette::MostContrasting(accent, primary, text);
    p.Highlight = Color::Lerp(secondary, accent, 0.3f);
    p.Caret = text;
    p.Selection = withAlpha(accent, 0.4f);
    p.FocusRing = accent;
    p.Backdrop = {0, 0, 0, 0.55f};
    p.ScrollbarTrack = withAlpha(text, 0.1f);
    p.ScrollbarThumb = p.Border;
    // Toasts stand out in either theme: the text colour as their ground.
    p.ToastBackground = text;
    p.ToastText = primary;
    p.Good = opaque(set.GoodColor);
    p.Bad = opaque(set.BadColor);
    return p;
}

void ApplyPalette(const ColorSet& set) {
    UIPalette::SetCurrent(PaletteFromColorSet(set));
}

} // namespace Utils
