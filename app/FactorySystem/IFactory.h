#pragma once
// A factory of pooled objects keyed by K: a template and a pool per key.
#include "FactorySystem/IPooledObject.h"

#include <Orvana/Core/Object.h>

#include <map>
#include <vector>

namespace FactorySystem {

template <class K> class IFactory {
public:
    virtual ~IFactory() = default;
    virtual const std::map<K, Orvana::Ref<IPooledObject>>& Templates() const = 0;
    virtual const std::map<K, std::vector<Orvana::Ref<IPooledObject>>>& Pools() const = 0;
    // A free object for the key (still marked free), or null if the key's template is unusable.
    virtual IPooledObject* Get(K type) = 0;
};

} // namespace FactorySystem
