#pragma once
// The current group and module, and where the enabled flags come from.
#include "Systems/IAppSystem.h"

namespace Orvana::Systems {

class IWebSystem;

class IDataSystem : public IAppSystem {
public:
    // `webSystem` may be null when the registry has no web service.
    virtual void Initialize(IWebSystem* webSystem) = 0;
};

} // namespace Orvana::Systems
