#include "Utils/AspectRatioFix.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void RegisterAspectRatioFixType() {
    using namespace Orvana;
    TypeBuilder<AspectRatioFix>("AspectRatioFix").Base<Component>();
}

} // namespace Utils
