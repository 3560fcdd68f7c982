#pragma once
// Components live on scene objects and receive the lifecycle calls:
//   Awake      once, when the object is first active in the hierarchy (never for an object that
//              was never active)
//   OnEnable   whenever the component becomes enabled and active in the hierarchy
//   Start      once, before the component's first Update
//   Update, LateUpdate   every frame while enabled and active
//   OnDisable  whenever it stops being enabled and active (also before destruction)
//   OnDestroy  when destroyed, if Awake ran
#include "Orvana/Core/Object.h"
#include "Orvana/Core/Routine.h"

#include <cstdint>
#include <string>

namespace Orvana {

class SceneObject;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject* GetSceneObject() const { return _sceneObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool AwakeCalled() const { return _awoken; }
    // Bits a library sets in its components' constructors, so that per-frame walks tell kinds
    // apart without casts (the UI kit marks graphics and masks).
    std::uint8_t KindBits() const { return _kindBits; }

    template <class T> T* GetComponent() const;

    // Routines
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed named calls through the type registry (a registered method with no argument).
    void Invoke(const std::string& method, float delaySeconds);
    void InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

protected:
    void AddKindBits(std::uint8_t bits) { _kindBits = static_cast<std::uint8_t>(_kindBits | bits); }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that overrides neither runs neither: after its first frame it is taken off the
    // per-frame list (so idle frames cost nothing per component). Overrides do not call these.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The rectangle of this object changed size (or its parent's did).
    virtual void OnRectTransformDimensionsChange() {}
    // A child object was added, removed or reordered.
    virtual void OnTransformChildrenChanged() {}
    // This object's parent changed.
    virtual void OnTransformParentChanged() {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Transform;

    SceneObject* _sceneObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false; // enabled and active in hierarchy, OnEnable ran
    bool _started = false;
    bool _startQueued = false;
    std::uint8_t _kindBits = 0;
    std::uint8_t _baseFrameCalls = 0; // 1: the base Update ran, 2: the base LateUpdate
    int _updateSlot = -1;             // index in the runtime's update list while live
};

} // namespace Orvana

// Components and scene objects are used together; either header gives both.
#include "Orvana/Core/SceneObject.h"
