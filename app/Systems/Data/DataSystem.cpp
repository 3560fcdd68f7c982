#include "Systems/Data/DataSystem.h"

#include "Data/Module/ModuleData.h"
#include "Data/ModuleIDSet.h"
#include "Data/Page/PageData.h"
#include "Data/PageIDSet.h"
#include "Systems/AppSystems.h"
#include "Systems/Save/ISaveSystem.h"
#include "Systems/Web/IWebSystem.h"

#include <Orvana/Core/Log.h>

#include <Orvana/Core/Serialization.h>

namespace Orvana::Systems::Data {

Orvana::Data::Module::ModuleData* DataSystem::CurrentModule() const {
    return _currentModule.Get();
}

void DataSystem::Initialize(IWebSystem* webSystem) {
    if (!webSystem) return;
    // For the whole run: the registry owns both services and tears neither down before the end.
    webSystem->OnGetModuleModifications().Add(this, &DataSystem::OnGetModuleModifications);
}

void DataSystem::OnGetModuleModifications() {
    LoadModuleData(_currentGroup);
}

void DataSystem::LoadModuleData(const Web::EntityKeyWrapper& group) {
    AppSystems* systems = AppSystems::Instance();
    IWebSystem* web = systems ? systems->WebSystem.get() : nullptr;
    const Web::ModificationMap* working =
        web && web->IsLoggedIn() && group.HasID() ? web->GroupModifications() : nullptr;
    auto document = working ? working->find(group) : Web::ModificationMap::const_iterator();
    if (working && document != working->end()) {
        Orvana::Log::Info("Loading data from web");
        if (systems->Deserializer) systems->Deserializer->Deserialize(document->second);
    } else {
        Orvana::Log::Info("Loading data from disk");
        if (systems && systems->SaveSystem) systems->SaveSystem->Load();
    }
    _onLoadModuleData.Invoke();
}

void DataSystem::SetCurrentGroup(const Web::EntityKeyWrapper& group) {
    if (group == _currentGroup) return;
    _currentGroup = group;
    AppSystems* systems = AppSystems::Instance();
    IDataSystem* self = systems && systems->DataSystem ? systems->DataSystem.get() : this;
    self->LoadModuleData(group);
    _groupChange.Invoke();
}

void DataSystem::SetCurrentModule(int moduleID) {
    _currentModule = GetModuleData(moduleID);
}

void DataSystem::SetCurrentModule(Orvana::Data::Module::ModuleData* data) {
    _currentModule = data;
}

Orvana::Data::Module::ModuleData* DataSystem::GetModuleData(int moduleID) const {
    auto* set = Orvana::Data::ModuleIDSet::Instance();
    return set ? set->EntryOf(moduleID) : nullptr;
}

Orvana::Data::Page::PageData* DataSystem::GetPageData(int pageID) const {
    auto* set = Orvana::Data::PageIDSet::Instance();
    return set ? set->EntryOf(pageID) : nullptr;
}

void RegisterDataSystemType() {
    TypeBuilder<Orvana::Systems::Data::DataSystem>("DataSystem");
}

} // namespace Orvana::Systems::Data
