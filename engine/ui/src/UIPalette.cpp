/*
 * Holds the one palette the UI shares, with a version number that rises when its content changes,
 * so that users such as Toast can compare numbers instead of colours. The other functions measure
 * contrast to pick readable colours.
 */
#include "Orvana/UI/UIPalette.h"

#include <algorithm>
#include <cmath>

namespace Orvana::UI {

namespace {
UIPalette g_palette;
unsigned g_version = 1;
} // namespace

const UIPalette& UIPalette::Current() {
    return g_palette;
}

void UIPalette::SetCurrent(const UIPalette& palette) {
    if (palette == g_palette) return;
    g_palette = palette;
    ++g_version;
}

unsigned UIPalette::Version() {
    return g_version;
}

float UIPalette::RelativeLuminance(const Color& c) {
    auto channel = [](float v) {
        v = std::clamp(v, 0.f, 1.f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float UIPalette::ContrastRatio(const Color& a, const Color& b) {
    float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // Runs from 1 for equal luminance to 21 for white against black: 1.05 / 0.05.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color UIPalette::MostContrasting(const Color& background, const Color& a, const Color& b) {
    return ContrastRatio(background, a) >= ContrastRatio(background, b) ? a : b;
}

} // namespace Orvana::UI
