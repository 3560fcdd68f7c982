#pragma once
#include "Systems/IAppSystem.h"

namespace Orvana::Systems {

class IPlayModeSystem : public IAppSystem {};

} // namespace Orvana::Systems
