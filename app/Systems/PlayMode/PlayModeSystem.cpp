#include "Systems/PlayMode/PlayModeSystem.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Systems::PlayMode {

void RegisterPlayModeSystemType() {
    TypeBuilder<PlayMode::PlayModeSystem>("PlayModeSystem");
}

} // namespace Orvana::Systems::PlayMode
