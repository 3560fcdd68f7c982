#include "Utils/FixedBehaviour.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void FixedBehaviour::FixedAwake() {
    if (_awakeCalled || !IsAlive() || IsDestroyPending()) return;
    _awakeCalled = true;
    OnAwake();
}

void FixedBehaviour::OnDestroy() {
    _awakeCalled = false;
}

void RegisterFixedBehaviourType() {
    using namespace Orvana;
    // AwakeFixer finds the set-up entry point by this name.
    TypeBuilder<FixedBehaviour>("FixedBehaviour")
        .Base<Component>()
        .Method("FixedAwake", &FixedBehaviour::FixedAwake);
}

} // namespace Utils
