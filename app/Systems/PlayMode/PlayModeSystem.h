#pragma once
// Fills the play-mode slot; it has no state of its own.
#include "Systems/PlayMode/IPlayModeSystem.h"

#include <Orvana/Core/Reflected.h>

namespace Orvana::Systems::PlayMode {

class PlayModeSystem final : public Orvana::Reflected, public IPlayModeSystem {};

void RegisterPlayModeSystemType();

} // namespace Orvana::Systems::PlayMode
