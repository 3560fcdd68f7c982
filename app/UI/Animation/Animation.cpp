// AnimationCurve, LinearAnimation and its animation sets.
#include "UI/Animation/AnimationCurve.h"
#include "UI/Animation/ColorAlphaAnimSet.h"
#include "UI/Animation/LinearAnimation.h"
#include "UI/Animation/PositionAnimSet.h"
#include "Utils/LayoutUtils.h"

#include <Orvana/Core/Runtime.h>

#include <algorithm>

namespace Orvana::UI::Animation {

// Interpolates between the two keys around the time with a cubic Hermite curve and holds the end
// values outside the range. Keys must be sorted by time, as the binary search relies on it. For
// EaseIn(0, 0, 1, 1) at 0.5 the sum is 0 + 0 + 0.5 - 0.125 * 2 = 0.25.
float AnimationCurve::Evaluate(float time) const {
    if (Keys.empty()) return 0;
    if (time <= Keys.front().Time) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    // The range checks above guarantee a key on either side, so next is neither the first key nor
    // the end.
    auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.Time - k0.Time;
    if (dt <= 0) return k1.Value;
    float s = (time - k0.Time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time; dt scales them to the 0 to 1 span of s.
    return h00 * k0.Value + h10 * dt * k0.OutTangent + h01 * k1.Value + h11 * dt * k1.InTangent;
}

namespace {
// The end slopes are multiples of the straight line's slope: 1 and 1 give the line, 0 and 2 a
// quadratic start from rest. Equal times would divide by zero, so the slope is then 0.
AnimationCurve Make(float t0, float v0, float t1, float v1, float startSlope, float endSlope) {
    AnimationCurve curve;
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    curve.Keys = {Keyframe(t0, v0, 0, startSlope * slope), Keyframe(t1, v1, endSlope * slope, 0)};
    return curve;
}
} // namespace

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return Make(t0, v0, t1, v1, 1, 1);
}
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Make(t0, v0, t1, v1, 0, 0);
}
AnimationCurve AnimationCurve::EaseIn(float t0, float v0, float t1, float v1) {
    return Make(t0, v0, t1, v1, 0, 2);
}
AnimationCurve AnimationCurve::EaseOut(float t0, float v0, float t1, float v1) {
    return Make(t0, v0, t1, v1, 2, 0);
}

void PositionAnimSet::Update() {
    if (!Target || !A || !B) return;
    float t = std::clamp(Value, 0.0f, 1.0f);
    // Both positions are read on each update, so the target follows end points that move.
    Vector2 a = A->GetTransform().WorldPosition(), b = B->GetTransform().WorldPosition();
    ::Utils::SetWorldPosition(*Target, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
}

void ColorAlphaAnimSet::Update() {
    if (!Target) return;
    Color c = Target->GetColor();
    c.a = A + (B - A) * std::clamp(Value, 0.0f, 1.0f);
    Target->SetColor(c);
}

void LinearAnimation::Apply() {
    for (auto& set : Sets)
        if (set) {
            // The tween writes only Lerp; this step carries the value to the sets.
            set->SetLerpValue(Lerp);
            set->Update();
        }
}

void LinearAnimation::TweenOn(float time, std::function<void()> onAfter) {
    BeginTween(1, time, std::move(onAfter));
}
void LinearAnimation::TweenOff(float time, std::function<void()> onAfter) {
    BeginTween(0, time, std::move(onAfter));
}

void LinearAnimation::BeginTween(float goal, float time, std::function<void()> onAfter) {
    if (_tween) StopRoutine(_tween);
    _tween = 0;
    _goal = goal;
    _tweening = true;
    // The serial tells a finished routine apart from the one that replaced it.
    unsigned serial = ++_serial;
    RoutineId id = StartRoutine(Tween(this, goal, time, std::move(onAfter), serial));
    // The routine may already have finished inside StartRoutine, or its callback may have begun
    // another tween; storing the id then would overwrite the newer state.
    if (_serial == serial && _tweening) _tween = id;
}

Routine LinearAnimation::Tween(LinearAnimation* self, float goal, float time, std::function<void()> onAfter,
                               unsigned serial) {
    // Progress starts from the present value, and time covers the full range: from 0.5, a
    // one-second tween to 1 takes half a second.
    float p = self->Lerp;
    float d = goal > p ? 1.0f : -1.0f;
    // The exact comparison can end the loop because clamp yields exactly 0 or 1, the goals that
    // TweenOff and TweenOn pass.
    while (p != goal) {
        // A zero or negative duration reaches the goal in one step.
        p = time > 0 ? std::clamp(p + Time::DeltaTime() / time * d, 0.0f, 1.0f) : goal;
        self->Lerp = std::clamp(self->ScriptCurve.Evaluate(p), 0.0f, 1.0f);
        co_await NextFrame{};
    }
    // The curve may end elsewhere than on the goal, so the final value is set outright.
    self->Lerp = goal;
    // The state is cleared before the callback, so a tween started by onAfter keeps its own.
    if (self->_serial == serial) {
        self->_tweening = false;
        self->_tween = 0;
    }
    if (onAfter) onAfter();
}

} // namespace Orvana::UI::Animation
