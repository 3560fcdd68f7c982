#pragma once
// Marker of the records that pooled objects are begun with.
namespace FactorySystem {

class IPooledObjectProperties {
public:
    virtual ~IPooledObjectProperties() = default;
};

} // namespace FactorySystem
