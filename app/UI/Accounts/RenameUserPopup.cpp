/*
 * Sends a new display name for the user and closes without waiting for the answer. The confirming
 * event carries no name, so both the old name in the popup and the name outside it are read from
 * the web system's profile.
 */
#include "UI/Accounts/RenameUserPopup.h"
#include "UI/Menu/Menu.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

// Gives an empty name while there is no profile.
static std::string DisplayName() {
    auto* web = Web();
    return web && web->UserProfile() ? web->UserProfile()->DisplayName : std::string();
}

void RenameUserPopup::Awake() {
    if (auto* web = Web()) web->OnUserRename().Add(this, &RenameUserPopup::OnUserRename);
}

void RenameUserPopup::OnDestroy() {
    if (auto* web = Web()) web->OnUserRename().Remove(this, &RenameUserPopup::OnUserRename);
}

void RenameUserPopup::OnEnable() {
    // Filled on each enabling, so it reflects renames made since the last one.
    if (OldName) OldName->SetText(DisplayName());
}

void RenameUserPopup::OnAccept() {
    if (auto* web = Web()) web->RenameUser(NewName ? NewName->GetText() : std::string());
    if (Controller) Controller->Back();
}

void RenameUserPopup::OnUserRename() {
    // Shows the new name only if the profile already holds it when the event is raised.
    if (NameDisplay) NameDisplay->SetText(DisplayName());
}

void RegisterRenameUserPopupType() {
    using T = RenameUserPopup;
    TypeBuilder<T>("RenameUserPopup")
        .Base<Component>()
        .Field("NameDisplay", &T::NameDisplay)
        .Field("OldName", &T::OldName)
        .Field("NewName", &T::NewName)
        .Field("Controller", &T::Controller)
        .Method("OnAccept", &T::OnAccept);
}

} // namespace Orvana::UI::Accounts
