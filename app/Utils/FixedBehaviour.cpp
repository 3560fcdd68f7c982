#include "Utils/FixedBehaviour.h"

namespace Utils {

void FixedBehaviour::FixedAwake() {
    if (_awakeCalled || !IsAlive() || IsDestroyPending()) return;
    _awakeCalled = true;
    OnAwake();
}

void FixedBehaviour::OnDestroy() {
    _awakeCalled = false;
}

} // namespace Utils
