#include "UI/Animation/LinearAnimation.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Animation {

void RegisterLinearAnimationType() {
    TypeBuilder<LinearAnimation>("LinearAnimation")
        .Base<Component>()
        .Field("Lerp", &LinearAnimation::Lerp)
        .Field("Sets", &LinearAnimation::Sets)
        .Field("ScriptCurve", &LinearAnimation::ScriptCurve)
        .Field("TweenTime", &LinearAnimation::TweenTime)
        .Method("TweenOn", &LinearAnimation::TweenOnDefault)
        .Method("TweenOff", &LinearAnimation::TweenOffDefault)
        .Method("Toggle", &LinearAnimation::Toggle);
}

} // namespace Orvana::UI::Animation
