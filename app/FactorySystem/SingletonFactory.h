#pragma once
// A factory data asset with one pool per key of the enumeration K: the authored `templates`
// give each key its view template, and a request copies the template when no pooled object of
// that key is free. Objects are reused in creation order and never destroyed by the pools in
// normal use. Loaded once, under the registered name of TDerived.
#include "FactorySystem/FactoryHelpers.h"
#include "FactorySystem/IFactory.h"

#include <Orvana/Core/Asset.h>
#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace FactorySystem {

template <class K, class TDerived> class SingletonFactory : public Orvana::Asset, public IFactory<K> {
public:
    using PoolMap = std::map<K, std::vector<Orvana::Ref<IPooledObject>>>;

    // The loaded factory (its pools set up on load), or null if the asset is missing.
    static TDerived* Instance() {
        if (TDerived* loaded = instance.Get()) return loaded;
        instance.Reset();
        auto* asset =
            dynamic_cast<TDerived*>(Orvana::Resources::Load(detail::SimpleTypeName(typeid(TDerived))));
        if (!asset) return nullptr;
        instance = asset;
        InitPools();
        return asset;
    }
    static void SetInstance(TDerived* factory) {
        instance = factory;
        if (factory && !factory->_pools) InitPools();
    }
    // Instance()->Get(type). Throws std::runtime_error when the factory asset is missing.
    static IPooledObject* GetObject(K type) {
        TDerived* factory = Instance();
        if (!factory)
            throw std::runtime_error("the factory asset \"" + detail::SimpleTypeName(typeid(TDerived)) +
                                     "\" could not be loaded");
        return factory->Get(type);
    }

    const std::map<K, Orvana::Ref<IPooledObject>>& Templates() const override { return templates; }
    const PoolMap& Pools() const override {
        static const PoolMap none;
        return _pools ? *_pools : none;
    }

    // A free object for the key, still marked free (Begin takes it). Throws std::out_of_range
    // for a key without a pool.
    IPooledObject* Get(K type) override {
        if (!_pools) _pools.emplace();
        auto pool = _pools->find(type);
        if (pool == _pools->end())
            throw std::out_of_range("no pool for [" + detail::KeyName(type) + "] in factory [" +
                                    detail::SimpleTypeName(typeid(TDerived)) + "]");
        auto& list = pool->second;
        std::erase_if(list, [](const Orvana::Ref<IPooledObject>& o) { return !o; });
        for (auto& o : list)
            if (o->Free()) return o.Get();

        auto tmpl = templates.find(type);
        if (tmpl == templates.end() || !tmpl->second) {
            Orvana::Log::Error("Removing invalid [<b>" + detail::KeyName(type) + "</b>] from factory [<b>" +
                                   detail::SimpleTypeName(typeid(TDerived)) + "</b>]",
                               this);
            _pools->erase(pool);
            return nullptr;
        }
        IPooledObject* templateObject = tmpl->second.Get();
        Orvana::Component* copy = detail::CopyTemplate(templateObject->behaviour());
        auto* pooled = dynamic_cast<IPooledObject*>(copy);
        if (!pooled) {
            Orvana::Log::Error(templateObject->behaviour()->GetSceneObject()->Name() +
                               " is not of type IPooledObject");
            return nullptr;
        }
        pooled->SetFree(true);
        list.push_back(Orvana::Ref<IPooledObject>::FromOwner(pooled, copy));
        return pooled;
    }

    // Destroys every pooled object at once and forgets the factory, so that the next access
    // reloads the asset and starts with empty pools.
    static void CleanupPools() {
        if (TDerived* factory = instance.Get(); factory && factory->_pools) {
            for (auto& [key, list] : *factory->_pools) {
                for (auto& o : list)
                    if (o) Orvana::Object::DestroyImmediate(o->behaviour()->GetSceneObject());
                list.clear();
            }
            factory->_pools.reset();
        }
        instance.Reset();
    }

    // Authored: the view template of each key.
    std::map<K, Orvana::Ref<IPooledObject>> templates;

private:
    static void InitPools() {
        TDerived* factory = instance.Get();
        if (!factory) return;
        factory->_pools.emplace();
        for (auto& [key, t] : factory->templates)
            (*factory->_pools)[key];
    }

    std::optional<PoolMap> _pools;
    inline static Orvana::Ref<TDerived> instance;
};

} // namespace FactorySystem
