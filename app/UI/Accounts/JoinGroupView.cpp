/*
 * Sends a request to join a group and moves the user between form and loader. OnClickJoin
 * subscribes to the two answer events, sends the text and shows the loader; either answer goes
 * through Unsubscribe first, so the view listens only while a request is pending.
 */
#include "UI/Accounts/JoinGroupView.h"
#include "UI/Menu/Menu.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void JoinGroupView::OnClickJoin() {
    auto* web = Web();
    // A second press while a request is pending does nothing, so one request has one pair of
    // subscriptions.
    if (!web || _pending) return;
    _pending = true;
    if (SubmitButton) SubmitButton->SetBusy(true);
    web->OnApplyJoinSuccess().Add(this, &JoinGroupView::OnApplyJoinGroup);
    web->OnApplyJoinError().Add(this, &JoinGroupView::OnApplyJoinGroupError);
    web->ApplyToJoinGroup(Name ? Name->GetText() : std::string());
    if (Controller) Controller->SwitchTo(Loader.Get(), false);
}

void JoinGroupView::Unsubscribe() {
    _pending = false;
    if (SubmitButton) SubmitButton->SetBusy(false);
    if (auto* web = Web()) {
        web->OnApplyJoinSuccess().Remove(this, &JoinGroupView::OnApplyJoinGroup);
        web->OnApplyJoinError().Remove(this, &JoinGroupView::OnApplyJoinGroupError);
    }
}

void JoinGroupView::OnApplyJoinGroupError(PlayFab::PlayFabErrorCode code) {
    Unsubscribe();
    // One step back leaves the loader for the form, where the text can be corrected.
    if (Controller) Controller->Back();
    ShowBackendError(code);
}

void JoinGroupView::OnApplyJoinGroup() {
    Unsubscribe();
    if (Controller) {
        // The first step leaves the loader, the second leaves the form.
        Controller->Back();
        Controller->Back();
    }
}

void JoinGroupView::OnDestroy() {
    // A view destroyed while pending must drop its handlers, so that no answer is delivered to it.
    Unsubscribe();
}

void RegisterJoinGroupViewType() {
    using T = JoinGroupView;
    TypeBuilder<T>("JoinGroupView")
        .Base<Component>()
        .Field("SubmitButton", &T::SubmitButton)
        .Field("Name", &T::Name)
        .Field("Controller", &T::Controller)
        .Field("Loader", &T::Loader)
        .Method("OnClickJoin", &T::OnClickJoin);
}

} // namespace Orvana::UI::Accounts
