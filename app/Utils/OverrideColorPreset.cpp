#include "Utils/OverrideColorPreset.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void RegisterOverrideColorPresetType() {
    using namespace Orvana;
    TypeBuilder<OverrideColorPreset>("OverrideColorPreset").Base<Component>();
}

} // namespace Utils
