#include "FactorySystem/MarshallFactory.h"

#include "FactorySystem/FactoryHelpers.h"

#include <Orvana/Core/Log.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace FactorySystem::MarshallFactory {

namespace {
// A template's identity is its liveness record: the pool holds on to it, so no later object
// can share the key, even after the template is gone.
struct Pool {
    std::shared_ptr<Orvana::detail::Liveness> identity;
    std::string templateClass; // noted while the template was alive
    std::vector<Orvana::Ref<IPooledObject>> objects;
};
std::unordered_map<const void*, Pool>* pool = nullptr;

Pool& PoolOf(const Orvana::Ref<IPooledObject>& t) {
    if (!pool) pool = new std::unordered_map<const void*, Pool>();
    const auto& identity = t.LivenessHandle();
    Pool& p = (*pool)[identity.get()];
    if (!p.identity) p.identity = identity;
    if (p.templateClass.empty() && t) {
        const IPooledObject& object = *t.Get();
        p.templateClass = detail::FullTypeName(typeid(object));
    }
    return p;
}
} // namespace

IPooledObject* GetObject(const Orvana::Ref<IPooledObject>& pooledObject) {
    if (!pooledObject.IsSet()) {
        Orvana::Log::Error("Incorrect factory setup for FactorySystem::IPooledObject");
        return nullptr;
    }
    Pool& p = PoolOf(pooledObject);
    std::erase_if(p.objects, [](const Orvana::Ref<IPooledObject>& o) { return !o; });
    for (auto& o : p.objects)
        if (o->Free()) return o.Get();

    if (!pooledObject) {
        Orvana::Log::Error("Incorrect factory setup for " + (p.templateClass.empty()
                                                                 ? std::string("FactorySystem::IPooledObject")
                                                                 : p.templateClass));
        return nullptr;
    }
    Orvana::Component* templateComponent = pooledObject->behaviour();
    Orvana::Component* copy = detail::CopyTemplate(templateComponent);
    auto* pooled = dynamic_cast<IPooledObject*>(copy);
    if (!pooled) {
        Orvana::Log::Error(templateComponent->GetSceneObject()->Name() + " is not of type IPooledObject");
        return nullptr;
    }
    pooled->SetFree(true);
    p.objects.push_back(Orvana::Ref<IPooledObject>::FromOwner(pooled, copy));
    return pooled;
}

IPooledObject* GetPooledObject(const Orvana::Ref<IPooledObject>& pooledObject) {
    return GetObject(pooledObject);
}

int PoolSize(const Orvana::Ref<IPooledObject>& pooledObject) {
    if (!pool || !pooledObject.IsSet()) return 0;
    auto it = pool->find(pooledObject.LivenessHandle().get());
    if (it == pool->end()) return 0;
    return static_cast<int>(
        std::count_if(it->second.objects.begin(), it->second.objects.end(),
                      [](const Orvana::Ref<IPooledObject>& o) { return static_cast<bool>(o); }));
}

} // namespace FactorySystem::MarshallFactory
