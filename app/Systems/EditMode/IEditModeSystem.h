#pragma once
// Teacher edits of the enabled flags and their unpublished state.
#include "Systems/IAppSystem.h"

namespace Orvana::Systems {

class IDataSystem;

class IEditModeSystem : public IAppSystem {
public:
    // `dataSystem` may be null when the registry has no data service.
    virtual void Initialize(IDataSystem* dataSystem) = 0;
};

} // namespace Orvana::Systems
