#pragma once
// A process-wide factory keyed by the template object itself, for callers that hold a template
// directly (custom content, list entries). Each distinct template has its own pool for the run.
#include "FactorySystem/IPooledObject.h"

#include <Orvana/Core/Object.h>

namespace FactorySystem::MarshallFactory {

// A free copy of `pooledObject` (still marked free; Begin takes it), made on demand. Null (and
// an error in the log) if the template was destroyed or its copy is not pooled.
IPooledObject* GetObject(const Orvana::Ref<IPooledObject>& pooledObject);
IPooledObject* GetPooledObject(const Orvana::Ref<IPooledObject>& pooledObject);

// The same, for a template held as its concrete view type.
template <class T>
requires std::is_base_of_v<IPooledObject, T> && std::is_base_of_v<Orvana::Object, T> T*
GetPooledObject(T* pooledObject) {
    return dynamic_cast<T*>(GetObject(Orvana::Ref<IPooledObject>::FromOwner(pooledObject, pooledObject)));
}

// The number of objects made from a template so far (alive ones).
int PoolSize(const Orvana::Ref<IPooledObject>& pooledObject);

} // namespace FactorySystem::MarshallFactory
