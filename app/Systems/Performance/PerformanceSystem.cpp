#include "Systems/Performance/PerformanceSystem.h"

#include <Orvana/Core/Runtime.h>
#include <Orvana/Platform/Preferences.h>

#include <Orvana/Core/Serialization.h>

namespace Orvana::Systems::Performance {

void PerformanceSystem::Initialize() {
    SetFPSLimit(Platform::Preferences::Shared().GetInt(IS_LIMIT_ON_KEY, 1) == 1);
}

void PerformanceSystem::SetFPSLimit(bool on) {
    _isLimitOn = on;
    // -1 lets the host pace at the platform's own rate.
    Runtime::Get().SetTargetFrameRate(on ? FrameRate : -1);
    Platform::Preferences::Shared().SetInt(IS_LIMIT_ON_KEY, on ? 1 : 0);
}

void RegisterPerformanceSystemType() {
    TypeBuilder<Systems::Performance::PerformanceSystem>("PerformanceSystem")
        .Field("FrameRate", &Systems::Performance::PerformanceSystem::FrameRate);
}

} // namespace Orvana::Systems::Performance
