#include "Orvana/UI/UIPalette.h"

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

} // namespace Orvana::UI
