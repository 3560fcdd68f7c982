#include "Utils/ThemeSlider.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void RegisterThemeSliderType() {
    using namespace Orvana;
    TypeBuilder<ThemeSlider>("ThemeSlider")
        .Base<Component>()
        .Field("Override", &ThemeSlider::Override)
        .Field("slider", &ThemeSlider::slider);
}

} // namespace Utils
