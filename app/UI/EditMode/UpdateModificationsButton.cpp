#include "UI/EditMode/UpdateModificationsButton.h"

#include "UI/Accounts/AccountsHelpers.h"

#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "Systems/EditMode/IEditModeSystem.h"
#include "Systems/Web/IWebSystem.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::EditMode {

static Systems::IEditModeSystem* EditModeSystem() {
    auto* systems = Systems::AppSystems::Instance();
    return systems ? systems->EditModeSystem.get() : nullptr;
}

static Systems::IWebSystem* WebSystem() {
    auto* systems = Systems::AppSystems::Instance();
    return systems ? systems->WebSystem.get() : nullptr;
}

// "Published" speaks of a group's modifications on the server: with nobody signed in or no group
// chosen there is nothing it could refer to.
static bool CanShowTick() {
    auto* systems = Systems::AppSystems::Instance();
    if (!systems || !systems->WebSystem || !systems->DataSystem) return false;
    return systems->WebSystem->IsLoggedIn() && systems->DataSystem->CurrentGroup().HasID();
}

void UpdateModificationsButton::OnAwake() {
    button = Ref<Button>(GetComponent<Button>());
    if (auto* edit = EditModeSystem())
        edit->DirtyStateChange().Add(this, &UpdateModificationsButton::OnDirtyStateChange);
    OnDirtyStateChange(false);
}

void UpdateModificationsButton::OnEnable() {
    OnDirtyStateChange(false);
}

void UpdateModificationsButton::OnDestroy() {
    if (auto* edit = EditModeSystem())
        edit->DirtyStateChange().Remove(this, &UpdateModificationsButton::OnDirtyStateChange);
    FixedBehaviour::OnDestroy();
}

void UpdateModificationsButton::OnDirtyStateChange(bool) {
    auto* edit = EditModeSystem();
    bool dirty = edit && edit->IsDirty();
    if (Tick) Tick->SetActive(!dirty && !_publishing && CanShowTick());
    // The button lives on this object: hiding the object would hide the component's own
    // indicators' owner too, so only the button's graphic object is shown or hidden.
    if (button) button->GetSceneObject()->SetActive(dirty);
}

void UpdateModificationsButton::UpdateModifications() {
    auto* web = WebSystem();
    if (!web || _publishing) return;
    _publishing = true;
    if (Loader) Loader->SetActive(true);
    if (button) button->GetSceneObject()->SetActive(false);
    Ref<UpdateModificationsButton> self(this);
    web->UpdateModuleModifications(
        [self] {
            if (self) self->UpdateCompleted();
        },
        [self](const std::vector<PlayFab::PlayFabErrorCode>& errors) {
            if (self) self->OnError(errors);
        });
}

void UpdateModificationsButton::UpdateCompleted() {
    _publishing = false;
    if (Loader) Loader->SetActive(false);
    if (Tick) Tick->SetActive(CanShowTick());
    // An edit made while the run was under way is still unpublished: show the button for it.
    if (auto* edit = EditModeSystem(); edit && edit->IsDirty()) OnDirtyStateChange(true);
}

void UpdateModificationsButton::OnError(const std::vector<PlayFab::PlayFabErrorCode>& errors) {
    _publishing = false;
    if (ErrorLocalize && !errors.empty()) {
        ErrorLocalize->GetSceneObject()->SetActive(true);
        ErrorLocalize->SetTerm(Accounts::ErrorTerm(errors.front()));
    }
    if (Loader) Loader->SetActive(false);
    if (Tick) Tick->SetActive(false);
    if (button) button->GetSceneObject()->SetActive(true);
}

void RegisterUpdateModificationsButtonType() {
    using T = UpdateModificationsButton;
    TypeBuilder<T>("UpdateModificationsButton")
        .Base<::Utils::FixedBehaviour>()
        .Field("Loader", &T::Loader)
        .Field("Tick", &T::Tick)
        .Field("ErrorLocalize", &T::ErrorLocalize)
        .Method("UpdateModifications", &T::UpdateModifications);
}

} // namespace Orvana::UI::EditMode
