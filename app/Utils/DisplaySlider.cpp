/*
 * Registers the full-screen indicator with its slider reference, which scene data can then fill
 * in.
 */
#include "Utils/DisplaySlider.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void RegisterDisplaySliderType() {
    using namespace Orvana;
    TypeBuilder<DisplaySlider>("DisplaySlider").Base<Component>().Field("slider", &DisplaySlider::slider);
}

} // namespace Utils
