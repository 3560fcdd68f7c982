#pragma once
// The frame-rate limit service.
#include "Systems/IAppSystem.h"

namespace Orvana::Systems {

class IPerformanceSystem : public IAppSystem {
public:
    virtual void Initialize() = 0;
};

} // namespace Orvana::Systems
