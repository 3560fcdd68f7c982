#include "Systems/EditMode/EditModeSystem.h"

#include "Data/Module/ModuleData.h"
#include "Data/ModuleIDSet.h"
#include "Data/Page/PageData.h"
#include "Data/PageIDSet.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "Systems/Save/ISaveSystem.h"
#include "Systems/Web/IWebSystem.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Systems::EditMode {

namespace {
void SaveLocally() {
    if (auto* systems = AppSystems::Instance(); systems && systems->SaveSystem) systems->SaveSystem->Save();
}
} // namespace

bool EditModeSystem::HasCurrentGroup() const {
    return m_dataSystem && m_dataSystem->CurrentGroup().HasID();
}

void EditModeSystem::RecordForCurrentGroup() {
    AppSystems* systems = AppSystems::Instance();
    if (!systems || !systems->Serializer) return;
    const std::string document = systems->Serializer->Serialize();
    if (systems->WebSystem) systems->WebSystem->SetGroupModification(m_dataSystem->CurrentGroup(), document);
}

void EditModeSystem::SetModuleActive(int moduleID, bool state) {
    auto* set = Orvana::Data::ModuleIDSet::Instance();
    auto* module = set ? set->EntryOf(moduleID) : nullptr;
    if (!module) return;
    if (!HasCurrentGroup()) {
        // Without a group a module can be switched on, never off.
        if (module->IsEnabled) return;
        module->IsEnabled = true;
        SaveLocally();
        _moduleActiveStateChange.Raise(moduleID);
        return;
    }
    if (module->IsEnabled == state) return;
    module->IsEnabled = state;
    RecordForCurrentGroup();
    _moduleActiveStateChange.Raise(moduleID);
    _dirtyStateChange.Invoke(true);
}

void EditModeSystem::SetPageActive(int pageID, bool state) {
    auto* set = Orvana::Data::PageIDSet::Instance();
    auto* page = set ? set->EntryOf(pageID) : nullptr;
    if (!page || page->IsEnabled() == state) return;
    page->SetIsEnabled(state);
    if (!HasCurrentGroup()) {
        SaveLocally();
        _pageActiveStateChange.Raise(pageID);
        return;
    }
    RecordForCurrentGroup();
    _pageActiveStateChange.Raise(pageID);
    _dirtyStateChange.Invoke(true);
}

bool EditModeSystem::IsDirty() const {
    AppSystems* systems = AppSystems::Instance();
    IWebSystem* web = systems ? systems->WebSystem.get() : nullptr;
    if (!web || !web->IsLoggedIn()) return false;
    const auto* working = web->GroupModifications();
    const auto* groups = web->Groups();
    if (!working || !groups) return false;
    for (const auto& [group, document] : *working) {
        const auto* record = groups->get(group);
        if (record && record->GroupData != document) return true;
    }
    return false;
}

void RegisterEditModeSystemType() {
    TypeBuilder<Orvana::Systems::EditMode::EditModeSystem>("EditModeSystem");
}

} // namespace Orvana::Systems::EditMode
