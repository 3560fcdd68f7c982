#pragma once
// A component that exists once per type T. A second instance removes itself, scene object and
// all, before its set-up runs, unless ReplaceWithNewest lets it take over the registration.
#include "Utils/FixedBehaviour.h"

#include <Orvana/Core/SceneManager.h>

namespace Utils {

// The configured flags, shared by every Singleton<T> so that they register once.
class SingletonBase : public FixedBehaviour {
public:
    // Keep the scene object alive across scene changes.
    bool IsPersistent = false;
    // A newer instance takes over the registration instead of being destroyed.
    bool ReplaceWithNewest = false;
};

template <class T> class Singleton : public SingletonBase {
public:
    static T* Instance() { return _instance.Get(); }

protected:
    void OnAwake() override {
        // A registration whose object is gone counts as absent: its owner may have been
        // destroyed without ever getting OnDestroy (set up by AwakeFixer while hidden).
        if (!ReplaceWithNewest && _instance && _instance.Get() != this) {
            Orvana::Object::DestroyImmediate(GetSceneObject());
            return;
        }
        _instance = Orvana::Ref<T>(static_cast<T*>(this));
        FixedBehaviour::OnAwake();
        if (IsPersistent) Orvana::SceneManager::DontDestroyOnLoad(GetSceneObject());
    }
    void OnDestroy() override {
        FixedBehaviour::OnDestroy();
        if (_instance == static_cast<T*>(this)) _instance.Reset();
    }

private:
    inline static Orvana::Ref<T> _instance;
};

void RegisterSingletonBaseType();

} // namespace Utils
