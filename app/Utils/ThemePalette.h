#pragma once
// The UI kit's own parts (pop-ups, carets, selections, scrollbars, focus rings, dialogs, toasts)
// painted from a colour set, so that the dark theme has dark pop-ups and a light caret.
#include "Utils/ColorSet.h"

#include <Orvana/UI/UIPalette.h>

namespace Utils {

Orvana::UI::UIPalette PaletteFromColorSet(const ColorSet& set);
// Makes it the kit's palette (nothing happens when it is already).
void ApplyPalette(const ColorSet& set);

} // namespace Utils
