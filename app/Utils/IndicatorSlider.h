#pragma once
// The glide that indicator sliders share: towards target by 18 x frame time, clamped to 1.
#include <Orvana/UI/Selectables.h>

namespace Utils {

void GlideSlider(Orvana::UI::Slider* slider, float target);

} // namespace Utils
