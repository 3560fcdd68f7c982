#pragma once
// Marker of the application services held by AppSystems.
namespace Orvana::Systems {

class IAppSystem {
public:
    virtual ~IAppSystem() = default;
};

} // namespace Orvana::Systems
