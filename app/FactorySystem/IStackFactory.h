#pragma once
// A factory that objects are returned to explicitly.
namespace FactorySystem {

template <class K> class IStackPooledObject;

template <class K> class IStackFactory {
public:
    virtual ~IStackFactory() = default;
    virtual void Return(IStackPooledObject<K>* pooledObject) = 0;
};

} // namespace FactorySystem
