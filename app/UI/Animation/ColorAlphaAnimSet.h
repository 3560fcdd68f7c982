#pragma once
// Sets Target's alpha between A and B, leaving red, green and blue.
#include "UI/Animation/IAnimSet.h"

#include <Orvana/Core/Reflected.h>
#include <Orvana/UI/Graphics.h>

namespace Orvana::UI::Animation {

struct ColorAlphaAnimSet final : Reflected, IAnimSet {
    float Value = 0;
    Ref<Graphic> Target;
    float A = 0, B = 1;

    float LerpValue() const override { return Value; }
    void SetLerpValue(float value) override { Value = value; }
    void Update() override;
};

void RegisterColorAlphaAnimSetType();

} // namespace Orvana::UI::Animation
