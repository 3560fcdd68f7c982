// Registration of the backend-facing services: web, data and edit mode, and the remote values.
#include "AppTypes.h"

#include "Remoting/RemoteConfigurableComponent.h"
#include "Remoting/RemoteValues.h"
#include "Systems/Data/DataSystem.h"
#include "Systems/EditMode/EditModeSystem.h"
#include "Systems/Web/GetGroupsOnActivate.h"
#include "Systems/Web/GetModificationsOnActivate.h"
#include "Systems/Web/PlayFabWebSystem.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::App {

namespace {
// Both fields are bound through R's own member pointers, so a type passed here must have
// accessible members named VarKey and _defaultValue, or the instantiation does not compile.
template <class R> void RegisterRemoteValue(const char* name) {
    TypeBuilder<R>(name).Field("VarKey", &R::VarKey).Field("_defaultValue", &R::_defaultValue);
}
} // namespace

void RegisterWebTypes() {
    using namespace Orvana::Systems;
    // Only the five configured values are bound; the signed-in user, groups and documents stay out
    // as run-time state. There is no Component base because the class derives from Reflected and
    // IWebSystem instead.
    TypeBuilder<Web::PlayFabWebSystem>("PlayFabWebSystem")
        .Field("TITLE_ID", &Web::PlayFabWebSystem::TITLE_ID)
        .Field("Endpoint", &Web::PlayFabWebSystem::Endpoint)
        .Field("CaBundlePath", &Web::PlayFabWebSystem::CaBundlePath)
        .Field("TestLogin", &Web::PlayFabWebSystem::TestLogin)
        .Field("TestPass", &Web::PlayFabWebSystem::TestPass);
    // The registered names are plain strings, independent of the member pointers: renaming a C++
    // member leaves its registered name unchanged until the literal is edited too. GetGroups is
    // bound as well, so it can be found by name like the fields.
    TypeBuilder<Web::GetGroupsOnActivate>("GetGroupsOnActivate")
        .Base<Component>()
        .Field("Periodic", &Web::GetGroupsOnActivate::Periodic)
        .Field("Period", &Web::GetGroupsOnActivate::Period)
        .Field("FetchMissingDocuments", &Web::GetGroupsOnActivate::FetchMissingDocuments)
        .Method("GetGroups", &Web::GetGroupsOnActivate::GetGroups);
    TypeBuilder<Web::GetModificationsOnActivate>("GetModificationsOnActivate")
        .Base<Component>()
        .Field("Periodic", &Web::GetModificationsOnActivate::Periodic)
        .Field("Period", &Web::GetModificationsOnActivate::Period)
        .Method("GetMods", &Web::GetModificationsOnActivate::GetMods);
    // Registered by name alone: with no Field or Method calls, this exposes no member of either
    // system.
    TypeBuilder<Orvana::Systems::Data::DataSystem>("DataSystem");
    TypeBuilder<Orvana::Systems::EditMode::EditModeSystem>("EditModeSystem");

    RegisterRemoteValue<Remoting::RemoteFloat>("RemoteFloat");
    RegisterRemoteValue<Remoting::RemoteInt>("RemoteInt");
    RegisterRemoteValue<Remoting::RemoteBool>("RemoteBool");
    RegisterRemoteValue<Remoting::RemoteString>("RemoteString");
    TypeBuilder<Remoting::RemoteConfigurableComponent>("RemoteConfigurableComponent").Base<Component>();
}

} // namespace Orvana::App
