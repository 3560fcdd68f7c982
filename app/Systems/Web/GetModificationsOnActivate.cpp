#include "Systems/Web/GetModificationsOnActivate.h"

#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "Systems/Web/IWebSystem.h"

#include <Orvana/Core/SceneObject.h>

#include <Orvana/Core/Serialization.h>

namespace Orvana::Systems::Web {

void GetModificationsOnActivate::OnEnable() {
    if (auto* systems = AppSystems::Instance(); systems && systems->WebSystem)
        systems->WebSystem->OnGetModuleModifications().Add(
            this, &GetModificationsOnActivate::WebSystemOnGetModuleModifications);
    GetMods();
}

void GetModificationsOnActivate::OnDisable() {
    if (auto* systems = AppSystems::Instance(); systems && systems->WebSystem)
        systems->WebSystem->OnGetModuleModifications().Remove(
            this, &GetModificationsOnActivate::WebSystemOnGetModuleModifications);
}

void GetModificationsOnActivate::GetMods() {
    _switch = true;
    auto* systems = AppSystems::Instance();
    if (!systems) {
        Invoke("GetMods", Period);
        return;
    }
    if (!systems->WebSystem || !systems->DataSystem) return;
    systems->WebSystem->GetModuleModifications(systems->DataSystem->CurrentGroup(), nullptr, nullptr);
}

void GetModificationsOnActivate::WebSystemOnGetModuleModifications() {
    if (GetSceneObject()->ActiveInHierarchy() && Periodic && _switch) {
        Invoke("GetMods", Period);
        _switch = false;
    }
}

void RegisterGetModificationsOnActivateType() {
    TypeBuilder<Web::GetModificationsOnActivate>("GetModificationsOnActivate")
        .Base<Component>()
        .Field("Periodic", &Web::GetModificationsOnActivate::Periodic)
        .Field("Period", &Web::GetModificationsOnActivate::Period)
        .Method("GetMods", &Web::GetModificationsOnActivate::GetMods);
}

} // namespace Orvana::Systems::Web
