#include "UI/Animation/AnimationCurve.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Animation {

void RegisterAnimationCurveType() {
    TypeBuilder<Keyframe>("Keyframe")
        .Field("Time", &Keyframe::Time)
        .Field("Value", &Keyframe::Value)
        .Field("InTangent", &Keyframe::InTangent)
        .Field("OutTangent", &Keyframe::OutTangent);
    TypeBuilder<AnimationCurve>("AnimationCurve").Field("Keys", &AnimationCurve::Keys);
}

} // namespace Orvana::UI::Animation
