#pragma once
// A factory data asset with an explicit free list: Get marks the object in use itself, and the
// object comes back through Return. Loaded once, under the registered name of TDerived.
#include "FactorySystem/FactoryHelpers.h"
#include "FactorySystem/IStackFactory.h"
#include "FactorySystem/IStackPooledObject.h"

#include <Orvana/Core/Asset.h>
#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace FactorySystem {

template <class K, class TDerived>
class SingletonStackFactory : public Orvana::Asset, public IStackFactory<K> {
public:
    using List = std::vector<Orvana::Ref<IStackPooledObject<K>>>;

    static TDerived* Instance() {
        if (TDerived* loaded = instance.Get()) return loaded;
        instance.Reset();
        auto* asset =
            dynamic_cast<TDerived*>(Orvana::Resources::Load(detail::SimpleTypeName(typeid(TDerived))));
        if (!asset) return nullptr;
        instance = asset;
        asset->InitPools();
        return asset;
    }
    static IStackPooledObject<K>* GetObject(K type) {
        TDerived* factory = Instance();
        return factory ? factory->Get(type) : nullptr;
    }

    // An object for the key, already marked in use, or null if the template is unusable.
    IStackPooledObject<K>* Get(K type) {
        if (!_pools) InitPools();
        auto& frees = (*_frees)[type];
        Prune(frees);
        if (!frees.empty()) {
            IStackPooledObject<K>* o = frees.front().Get();
            frees.erase(frees.begin());
            o->SetType(type);
            o->SetFactory(this);
            o->SetFree(false);
            return o;
        }
        auto tmpl = templates.find(type);
        if (tmpl == templates.end() || !tmpl->second) {
            Orvana::Log::Error("Removing invalid [<b>" + detail::KeyName(type) + "</b>] from factory [<b>" +
                                   detail::SimpleTypeName(typeid(TDerived)) + "</b>]",
                               this);
            return nullptr;
        }
        Orvana::Component* templateComponent = tmpl->second->behaviour();
        Orvana::Component* copy = detail::CopyTemplate(templateComponent);
        auto* pooled = dynamic_cast<IStackPooledObject<K>*>(copy);
        if (!pooled) {
            Orvana::Log::Error(templateComponent->GetSceneObject()->Name() +
                               " is not of type IStackPooledObject");
            return nullptr;
        }
        pooled->SetFree(false);
        pooled->SetFactory(this);
        pooled->SetType(type);
        auto& list = (*_pools)[type];
        list.push_back(Orvana::Ref<IStackPooledObject<K>>::FromOwner(pooled, copy));
        Prune(list);
        return pooled;
    }

    // Puts the object on its key's free list; a second return changes nothing.
    void Return(IStackPooledObject<K>* pooledObject) override {
        if (!pooledObject) return;
        if (!_frees) InitPools();
        auto& frees = (*_frees)[pooledObject->Type()];
        for (auto& f : frees)
            if (f.RawPointer() == pooledObject) return;
        frees.push_back(
            Orvana::Ref<IStackPooledObject<K>>::FromOwner(pooledObject, pooledObject->behaviour()));
        pooledObject->SetFree(true);
    }

    static void CleanupPools() {
        TDerived* factory = instance.Get();
        if (factory) {
            Orvana::Log::Info("Cleaning up [" + detail::SimpleTypeName(typeid(TDerived)) + "]");
            for (auto* lists : {factory->_pools ? &*factory->_pools : nullptr,
                                factory->_frees ? &*factory->_frees : nullptr}) {
                if (!lists) continue;
                for (auto& [key, list] : *lists) {
                    for (auto& o : list)
                        if (o) Orvana::Object::DestroyImmediate(o->behaviour()->GetSceneObject());
                    list.clear();
                }
            }
            factory->_pools.reset();
            factory->_frees.reset();
        }
        instance.Reset();
    }

    const std::map<K, List>& Pools() const { return _pools ? *_pools : Empty(); }
    const std::map<K, List>& Frees() const { return _frees ? *_frees : Empty(); }

    // Authored: the template of each key.
    std::map<K, Orvana::Ref<IStackPooledObject<K>>> templates;

private:
    void InitPools() {
        Orvana::Log::Info("Initializing [" + detail::SimpleTypeName(typeid(TDerived)) + "]");
        _pools.emplace();
        _frees.emplace();
        for (auto& [key, t] : templates) {
            (*_pools)[key];
            (*_frees)[key];
        }
    }
    static const std::map<K, List>& Empty() {
        static const std::map<K, List> none;
        return none;
    }
    static void Prune(List& list) {
        std::erase_if(list, [](const Orvana::Ref<IStackPooledObject<K>>& o) { return !o; });
    }

    std::optional<std::map<K, List>> _pools, _frees;
    inline static Orvana::Ref<TDerived> instance;
};

} // namespace FactorySystem
