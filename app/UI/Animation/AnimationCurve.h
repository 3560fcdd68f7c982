#pragma once
// An easing curve: keyframes joined by cubic Hermite segments, constant outside the first and
// last key. Authored as {"Keys": [{"Time": 0, "Value": 0, "InTangent": 1, "OutTangent": 1}, ...]}.
#include <Orvana/Core/Reflected.h>

#include <vector>

namespace Orvana::UI::Animation {

struct Keyframe : Reflected {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
    Keyframe() = default;
    Keyframe(float time, float value, float inTangent, float outTangent)
        : Time(time), Value(value), InTangent(inTangent), OutTangent(outTangent) {}
};

struct AnimationCurve : Reflected {
    std::vector<Keyframe> Keys; // in time order

    float Evaluate(float time) const;

    static AnimationCurve Linear(float timeStart = 0, float valueStart = 0, float timeEnd = 1,
                                 float valueEnd = 1);
    static AnimationCurve EaseInOut(float timeStart = 0, float valueStart = 0, float timeEnd = 1,
                                    float valueEnd = 1);
    static AnimationCurve EaseIn(float timeStart = 0, float valueStart = 0, float timeEnd = 1,
                                 float valueEnd = 1);
    static AnimationCurve EaseOut(float timeStart = 0, float valueStart = 0, float timeEnd = 1,
                                  float valueEnd = 1);
};

void RegisterAnimationCurveType();

} // namespace Orvana::UI::Animation
