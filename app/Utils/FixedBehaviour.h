#pragma once
// A component whose one-time set-up (OnAwake) runs even when its scene object starts hidden:
// either the runtime's Awake or the scene-load pass of AwakeFixer calls FixedAwake, and
// whichever comes first runs OnAwake.
#include <Orvana/Core/Component.h>

namespace Utils {

class FixedBehaviour : public Orvana::Component {
public:
    void FixedAwake();
    bool AwakeCalled() const { return _awakeCalled; }

protected:
    void Awake() override { FixedAwake(); }
    // Derived classes that override this call the base first.
    void OnDestroy() override;
    virtual void OnAwake() {}

private:
    bool _awakeCalled = false;
};

void RegisterFixedBehaviourType();

} // namespace Utils
