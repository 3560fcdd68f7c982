#include "UI/Animation/ColorAlphaAnimSet.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Animation {

void RegisterColorAlphaAnimSetType() {
    TypeBuilder<ColorAlphaAnimSet>("ColorAlphaAnimSet")
        .Field("LerpValue", &ColorAlphaAnimSet::Value)
        .Field("Target", &ColorAlphaAnimSet::Target)
        .Field("A", &ColorAlphaAnimSet::A)
        .Field("B", &ColorAlphaAnimSet::B);
}

} // namespace Orvana::UI::Animation
