#pragma once
// For receivers of pool events.
namespace FactorySystem {

class IPooledObject;

class IPooledCallbackReceiver {
public:
    virtual ~IPooledCallbackReceiver() = default;
    virtual void OnBegin(IPooledObject* pooledObject) = 0;
    virtual void OnEnd() = 0;
};

} // namespace FactorySystem
