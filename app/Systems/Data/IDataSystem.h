#pragma once
// The current group and module, and where the enabled flags come from.
#include "Systems/IAppSystem.h"
#include "Systems/Web/EntityKeyWrapper.h"

#include <Orvana/Core/Event.h>

namespace Orvana::Data::Module {
class ModuleData;
}
namespace Orvana::Data::Page {
class PageData;
}

namespace Orvana::Systems {

class IWebSystem;

class IDataSystem : public IAppSystem {
public:
    // The group being worked in; its id is absent when none is selected.
    virtual const Web::EntityKeyWrapper& CurrentGroup() const = 0;
    // The module open or previewed; null at start-up.
    virtual Data::Module::ModuleData* CurrentModule() const = 0;
    // After the current group changed and the flags were reloaded.
    virtual Orvana::Event<>& GroupChange() = 0;
    // After every load of the enabled flags.
    virtual Orvana::Event<>& OnLoadModuleData() = 0;

    // `webSystem` may be null when the registry has no web service.
    virtual void Initialize(IWebSystem* webSystem) = 0;
    virtual void LoadModuleData(const Web::EntityKeyWrapper& group) = 0;
    virtual void SetCurrentGroup(const Web::EntityKeyWrapper& group) = 0;
    virtual void SetCurrentModule(int moduleID) = 0;
    virtual void SetCurrentModule(Data::Module::ModuleData* data) = 0;
    // Null for an id no module or page has.
    virtual Data::Module::ModuleData* GetModuleData(int moduleID) const = 0;
    virtual Data::Page::PageData* GetPageData(int pageID) const = 0;
};

} // namespace Orvana::Systems
