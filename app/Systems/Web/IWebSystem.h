#pragma once
// The backend service: accounts, groups and group modifications.
#include "Systems/IAppSystem.h"

namespace Orvana::Systems {

class IWebSystem : public IAppSystem {
public:
    virtual void Initialize() = 0;
};

} // namespace Orvana::Systems
