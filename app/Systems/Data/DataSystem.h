#pragma once
// Knows the current group and module, and reloads the enabled flags from the current group's
// working copy of its document (when signed in and at hand) or else from the local save file.
#include "Systems/Data/IDataSystem.h"

#include <Orvana/Core/Object.h>
#include <Orvana/Core/Reflected.h>

namespace Orvana::Systems::Data {

class DataSystem final : public Orvana::Reflected, public IDataSystem {
public:
    const Web::EntityKeyWrapper& CurrentGroup() const override { return _currentGroup; }
    Orvana::Data::Module::ModuleData* CurrentModule() const override;
    Orvana::Event<>& GroupChange() override { return _groupChange; }
    Orvana::Event<>& OnLoadModuleData() override { return _onLoadModuleData; }

    void Initialize(IWebSystem* webSystem) override;
    void LoadModuleData(const Web::EntityKeyWrapper& group) override;
    void SetCurrentGroup(const Web::EntityKeyWrapper& group) override;
    void SetCurrentModule(int moduleID) override;
    void SetCurrentModule(Orvana::Data::Module::ModuleData* data) override;
    Orvana::Data::Module::ModuleData* GetModuleData(int moduleID) const override;
    Orvana::Data::Page::PageData* GetPageData(int pageID) const override;

    // The web system's OnGetModuleModifications: reloads for the current group.
    void OnGetModuleModifications();

private:
    Web::EntityKeyWrapper _currentGroup;
    Orvana::Ref<Orvana::Data::Module::ModuleData> _currentModule;
    Orvana::Event<> _groupChange;
    Orvana::Event<> _onLoadModuleData;
};

void RegisterDataSystemType();

} // namespace Orvana::Systems::Data
