#pragma once
// Places Target between the world positions of A and B.
#include "UI/Animation/IAnimSet.h"

#include <Orvana/Core/Reflected.h>
#include <Orvana/Core/SceneObject.h>

namespace Orvana::UI::Animation {

struct PositionAnimSet final : Reflected, IAnimSet {
    float Value = 0;
    Ref<SceneObject> Target, A, B;

    float LerpValue() const override { return Value; }
    void SetLerpValue(float value) override { Value = value; }
    void Update() override;
};

void RegisterPositionAnimSetType();

} // namespace Orvana::UI::Animation
