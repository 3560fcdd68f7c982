#pragma once
// A view object that lives in a pool: free (hidden, waiting) until Begin, in use until End.
// Callers take an object from a factory, call Begin at once, and End it when it is no longer
// shown; only Begin takes an object out of the free set.
#include "FactorySystem/IPooledObjectProperties.h"
#include "FactorySystem/ISceneObject.h"

#include <memory>

namespace FactorySystem {

class IPooledObject : public ISceneObject {
public:
    virtual bool Free() const = 0;
    virtual void SetFree(bool free) = 0;
    // Throws std::invalid_argument for a record of the wrong type; the object stays free.
    virtual void Begin(std::shared_ptr<IPooledObjectProperties> properties) = 0;
    virtual void Execute() = 0;
    virtual void End() = 0;
};

} // namespace FactorySystem
