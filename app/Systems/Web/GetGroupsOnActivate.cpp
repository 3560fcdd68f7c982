#include "Systems/Web/GetGroupsOnActivate.h"

#include "Systems/AppSystems.h"
#include "Systems/Web/IWebSystem.h"

#include <Orvana/Core/SceneObject.h>

#include <Orvana/Core/Serialization.h>

namespace Orvana::Systems::Web {

namespace {
IWebSystem* Web() {
    auto* systems = AppSystems::Instance();
    return systems ? systems->WebSystem.get() : nullptr;
}
} // namespace

void GetGroupsOnActivate::OnEnable() {
    if (auto* web = Web()) web->OnGetGroups().Add(this, &GetGroupsOnActivate::WebSystemOnGetGroups);
    GetGroups();
}

void GetGroupsOnActivate::OnDisable() {
    if (auto* web = Web()) web->OnGetGroups().Remove(this, &GetGroupsOnActivate::WebSystemOnGetGroups);
}

void GetGroupsOnActivate::GetGroups() {
    auto* web = Web();
    if (!web) return;
    web->GetGroups(false);
    _switch = true;
}

void GetGroupsOnActivate::WebSystemOnGetGroups() {
    if (FetchMissingDocuments && GetSceneObject()->ActiveInHierarchy())
        if (auto* web = Web(); web && web->Groups()) {
            const auto* working = web->GroupModifications();
            std::vector<EntityKeyWrapper> missing;
            for (const auto& [group, record] : *web->Groups())
                if (!working || !working->contains(group)) missing.push_back(group);
            for (const auto& group : missing)
                web->GetModuleModifications(group, nullptr, nullptr);
        }
    if (GetSceneObject()->ActiveInHierarchy() && Periodic && _switch) {
        Invoke("GetGroups", Period);
        _switch = false;
    }
}

void RegisterGetGroupsOnActivateType() {
    TypeBuilder<Web::GetGroupsOnActivate>("GetGroupsOnActivate")
        .Base<Component>()
        .Field("Periodic", &Web::GetGroupsOnActivate::Periodic)
        .Field("Period", &Web::GetGroupsOnActivate::Period)
        .Field("FetchMissingDocuments", &Web::GetGroupsOnActivate::FetchMissingDocuments)
        .Method("GetGroups", &Web::GetGroupsOnActivate::GetGroups);
}

} // namespace Orvana::Systems::Web
