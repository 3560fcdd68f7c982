#pragma once
// Root of every class the type registry knows: scene objects, components, data assets and the
// plain serialisable classes held in polymorphic fields (content items, services, validators).
namespace Orvana {

class Reflected {
public:
    virtual ~Reflected() = default;
};

} // namespace Orvana
