#pragma once
// Maps the animated value onto one property.
namespace Orvana::UI::Animation {

class IAnimSet {
public:
    virtual ~IAnimSet() = default;
    virtual float LerpValue() const = 0;
    virtual void SetLerpValue(float value) = 0;
    virtual void Update() = 0;
};

} // namespace Orvana::UI::Animation
