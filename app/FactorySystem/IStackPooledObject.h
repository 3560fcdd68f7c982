#pragma once
// A pooled object of a stack factory: it knows its key and the factory it goes back to.
#include "FactorySystem/IPooledObjectProperties.h"
#include "FactorySystem/ISceneObject.h"
#include "FactorySystem/IStackFactory.h"

#include <memory>

namespace FactorySystem {

template <class K> class IStackPooledObject : public ISceneObject {
public:
    virtual bool Free() const = 0;
    virtual void SetFree(bool free) = 0;
    virtual K Type() const = 0;
    virtual void SetType(K type) = 0;
    virtual IStackFactory<K>* Factory() const = 0;
    virtual void SetFactory(IStackFactory<K>* factory) = 0;
    virtual void Begin(std::shared_ptr<IPooledObjectProperties> properties) = 0;
    virtual void Execute() = 0;
    virtual void End() = 0;
};

} // namespace FactorySystem
