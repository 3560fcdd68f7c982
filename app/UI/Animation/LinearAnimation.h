#pragma once
// Drives Lerp between 0 and 1 along ScriptCurve and feeds it to its animation sets every frame.
// At most one tween runs at a time; a newer one takes over from the current value, and the one
// it stopped never runs its action.
#include "UI/Animation/AnimationCurve.h"
#include "UI/Animation/IAnimSet.h"

#include <Orvana/Core/Component.h>

#include <functional>
#include <memory>
#include <vector>

namespace Orvana::UI::Animation {

class LinearAnimation : public Component {
public:
    float Lerp = 0;
    std::vector<std::unique_ptr<IAnimSet>> Sets; // empty slots allowed
    AnimationCurve ScriptCurve = AnimationCurve::Linear();

    // `time`: seconds of a full sweep. The first step runs in the call.
    void TweenOn(float time, std::function<void()> onAfter = {});
    void TweenOff(float time, std::function<void()> onAfter = {});
    bool IsTweening() const { return _tweening; }

    // Authored bindings: a full sweep in TweenTime seconds.
    float TweenTime = 0.3f;
    void TweenOnDefault() { TweenOn(TweenTime); }
    void TweenOffDefault() { TweenOff(TweenTime); }
    void Toggle() { _goal > 0.5f ? TweenOff(TweenTime) : TweenOn(TweenTime); }

    // Pushes Lerp into the sets (also every frame).
    void Apply();

protected:
    void Update() override { Apply(); }
    void OnDisable() override { _tweening = false; }

private:
    void BeginTween(float goal, float time, std::function<void()> onAfter);
    static Routine Tween(LinearAnimation* self, float goal, float time, std::function<void()> onAfter,
                         unsigned serial);
    RoutineId _tween = 0;
    unsigned _serial = 0;
    bool _tweening = false;
    float _goal = 0;
};

void RegisterLinearAnimationType();

} // namespace Orvana::UI::Animation
