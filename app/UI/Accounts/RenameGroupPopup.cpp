/*
 * Sends a new group name and updates the displayed name once the backend answers. Show stores the
 * group and fills the texts; OnAccept sends the request and steps back without waiting. The
 * handlers are therefore attached from Awake to OnDestroy instead of around one request.
 */
#include "UI/Accounts/RenameGroupPopup.h"
#include "UI/Menu/Menu.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void RenameGroupPopup::Awake() {
    if (auto* web = Web()) {
        web->OnRenameGroup().Add(this, &RenameGroupPopup::OnRenameGroup);
        web->OnRenameGroupError().Add(this, &RenameGroupPopup::OnRenameGroupError);
    }
}

void RenameGroupPopup::OnRenameGroupError(PlayFab::PlayFabErrorCode code) {
    // OnAccept has already stepped back by now, so the failure is not shown in the popup's own
    // texts.
    ShowBackendError(code);
}

void RenameGroupPopup::OnDestroy() {
    if (auto* web = Web()) {
        web->OnRenameGroup().Remove(this, &RenameGroupPopup::OnRenameGroup);
        web->OnRenameGroupError().Remove(this, &RenameGroupPopup::OnRenameGroupError);
    }
}

void RenameGroupPopup::Show(const std::string& groupName, const Systems::Web::EntityKeyWrapper& group) {
    // Kept as a copy, so OnAccept renames the group shown here even if the editing screen moves to
    // another one.
    _group = group;
    if (OldName) OldName->SetText(groupName);
    if (Id) Id->SetText(group.IDText());
    if (Controller) Controller->SwitchTo(This.Get(), false);
}

void RenameGroupPopup::OnAccept() {
    if (auto* web = Web()) web->RenameGroup(_group, NewName ? NewName->GetText() : std::string());
    if (Controller) Controller->Back();
}

void RenameGroupPopup::OnRenameGroup(std::string, std::string newName) {
    // Takes the name from the confirmation, shortened for display, and not from the input field.
    if (NameDisplay) NameDisplay->SetText(ShortGroupName(newName));
}

void RegisterRenameGroupPopupType() {
    using T = RenameGroupPopup;
    TypeBuilder<T>("RenameGroupPopup")
        .Base<Component>()
        .Field("NameDisplay", &T::NameDisplay)
        .Field("Id", &T::Id)
        .Field("OldName", &T::OldName)
        .Field("NewName", &T::NewName)
        .Field("Controller", &T::Controller)
        .Field("This", &T::This)
        .Method("OnAccept", &T::OnAccept);
}

} // namespace Orvana::UI::Accounts
