#include "Utils/ImagePresetSet.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void RegisterImagePresetSetType() {
    using namespace Orvana;
    TypeBuilder<ImagePresetSet>("ImagePresetSet")
        .Base<Component>()
        .Field("Image", &ImagePresetSet::Image)
        .Field("WhiteImage", &ImagePresetSet::WhiteImage)
        .Field("DarkImage", &ImagePresetSet::DarkImage);
}

} // namespace Utils
