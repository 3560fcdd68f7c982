#pragma once
// Caps the frame rate at FrameRate or lifts the cap, and remembers the choice in the
// preferences store.
#include "Systems/Performance/IPerformanceSystem.h"

#include <Orvana/Core/Reflected.h>

namespace Orvana::Systems::Performance {

class PerformanceSystem final : public Orvana::Reflected, public IPerformanceSystem {
public:
    static constexpr const char* IS_LIMIT_ON_KEY = "PerformanceSystem_IsLimitOn";

    // Configured with the registry asset: the capped rate in frames per second.
    int FrameRate = 60;

    bool IsLimitOn() const override { return _isLimitOn; }
    // Reads the stored choice (on unless 0 or another value was stored) and applies it.
    void Initialize() override;
    void SetFPSLimit(bool on) override;

private:
    bool _isLimitOn = false;
};

void RegisterPerformanceSystemType();

} // namespace Orvana::Systems::Performance
