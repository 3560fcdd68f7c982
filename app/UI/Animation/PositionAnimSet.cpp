#include "UI/Animation/PositionAnimSet.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Animation {

void RegisterPositionAnimSetType() {
    TypeBuilder<PositionAnimSet>("PositionAnimSet")
        .Field("LerpValue", &PositionAnimSet::Value)
        .Field("Target", &PositionAnimSet::Target)
        .Field("A", &PositionAnimSet::A)
        .Field("B", &PositionAnimSet::B);
}

} // namespace Orvana::UI::Animation
