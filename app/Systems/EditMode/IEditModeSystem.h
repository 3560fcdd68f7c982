#pragma once
// Teacher edits of the enabled flags and their unpublished state.
#include "Systems/IAppSystem.h"
#include "Utils/EventSet.h"

#include <Orvana/Core/Event.h>

namespace Orvana::Systems {

class IDataSystem;

class IEditModeSystem : public IAppSystem {
public:
    // Whether any group's working copy differs from its stored copy; computed on every read.
    virtual bool IsDirty() const = 0;
    // Raised under the page's or module's id after its flag changed.
    virtual EventSet<int>& PageActiveStateChange() = 0;
    virtual EventSet<int>& ModuleActiveStateChange() = 0;
    // Raised with true after every change made while a group is current.
    virtual Orvana::Event<bool>& DirtyStateChange() = 0;

    // `dataSystem` may be null when the registry has no data service.
    virtual void Initialize(IDataSystem* dataSystem) = 0;
    virtual void SetModuleActive(int moduleID, bool state) = 0;
    virtual void SetPageActive(int pageID, bool state) = 0;
};

} // namespace Orvana::Systems
