#pragma once
// The frame-rate limit service.
#include "Systems/IAppSystem.h"

namespace Orvana::Systems {

class IPerformanceSystem : public IAppSystem {
public:
    virtual bool IsLimitOn() const = 0;
    virtual void Initialize() = 0;
    virtual void SetFPSLimit(bool on) = 0;
};

} // namespace Orvana::Systems
