#pragma once
// A data asset that exists once: loaded on first access from the resource store under the
// registered (simple) name of T, and initialised once per load.
#include <Orvana/Core/Asset.h>
#include <Orvana/Core/Resources.h>
#include <Orvana/Core/TypeRegistry.h>

#include <string>
#include <typeinfo>

namespace Utils {

template <class T> class SingletonDataAsset : public Orvana::Asset {
public:
    // The loaded asset, or null if it cannot be loaded (the next access tries again). An asset
    // that was released or destroyed counts as absent.
    static T* Instance() {
        if (T* loaded = _instance.Get()) return loaded;
        _instance.Reset();
        T* asset = dynamic_cast<T*>(Orvana::Resources::Load(ResourceNameOf()));
        if (!asset) return nullptr;
        _instance = asset;
        asset->Initialize();
        return asset;
    }

    virtual void Initialize() {}

    static std::string ResourceNameOf() {
        const Orvana::TypeInfo* info = Orvana::TypeRegistry::Instance().template Get<T>();
        return info ? info->name : typeid(T).name();
    }

private:
    inline static Orvana::Ref<T> _instance;
};

} // namespace Utils
