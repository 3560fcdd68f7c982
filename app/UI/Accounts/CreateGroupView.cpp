/*
 * Sends a group creation request and follows it to its answer. A click subscribes to the success
 * and error events, sends the name and shows the loader; whichever answer arrives unsubscribes
 * both handlers and moves the menu on.
 */
#include "UI/Accounts/CreateGroupView.h"
#include "UI/Menu/Menu.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Accounts/GroupListView.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void CreateGroupView::OnClickCreate() {
    auto* web = Web();
    // A second click while a request is pending is dropped, which also keeps the handlers from
    // being added twice.
    if (!web || _pending) return;
    _pending = true;
    if (SubmitButton) SubmitButton->SetBusy(true);
    // Subscribed before the request is sent, so that no answer can come before its handler.
    web->OnCreateGroup().Add(this, &CreateGroupView::OnCreateGroup);
    web->OnCreateGroupError().Add(this, &CreateGroupView::OnCreateGroupError);
    web->CreateGroup(Name ? Name->GetText() : std::string());
    if (Controller) Controller->SwitchTo(Loader.Get(), false);
}

void CreateGroupView::Unsubscribe() {
    _pending = false;
    if (SubmitButton) SubmitButton->SetBusy(false);
    if (auto* web = Web()) {
        web->OnCreateGroup().Remove(this, &CreateGroupView::OnCreateGroup);
        web->OnCreateGroupError().Remove(this, &CreateGroupView::OnCreateGroupError);
    }
}

void CreateGroupView::OnCreateGroupError(PlayFab::PlayFabErrorCode code) {
    Unsubscribe();
    if (Controller) Controller->Back();
    ShowBackendError(code);
}

void CreateGroupView::OnCreateGroup(Systems::Web::EntityKeyWrapper groupID) {
    Unsubscribe();
    if (Controller) {
        // Two steps back, past the loader and the form; the error path takes one, returning to the
        // form.
        Controller->Back();
        Controller->Back();
    }
    if (GroupList) GroupList->OpenGroup(groupID);
}

void CreateGroupView::OnDestroy() {
    // The events hold this object's pointer, so the handlers must be removed before it goes.
    Unsubscribe();
}

void RegisterCreateGroupViewType() {
    using T = CreateGroupView;
    TypeBuilder<T>("CreateGroupView")
        .Base<Component>()
        .Field("SubmitButton", &T::SubmitButton)
        .Field("Name", &T::Name)
        .Field("Controller", &T::Controller)
        .Field("Loader", &T::Loader)
        .Field("GroupList", &T::GroupList)
        .Method("OnClickCreate", &T::OnClickCreate);
}

} // namespace Orvana::UI::Accounts
