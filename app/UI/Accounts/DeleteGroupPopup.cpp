#include "UI/Accounts/DeleteGroupPopup.h"
#include "UI/Menu/Menu.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void DeleteGroupPopup::Awake() {
    if (auto* web = Web()) web->OnDeleteGroup().Add(this, &DeleteGroupPopup::OnDeleteGroup);
}

void DeleteGroupPopup::OnDestroy() {
    if (auto* web = Web()) web->OnDeleteGroup().Remove(this, &DeleteGroupPopup::OnDeleteGroup);
}

void DeleteGroupPopup::Show(const std::string& groupName, const Systems::Web::EntityKeyWrapper& group) {
    _group = group;
    if (GroupName) GroupName->SetText(groupName);
    if (GroupCode) GroupCode->SetText(group.IDText());
    if (Controller) Controller->SwitchTo(Popup.Get(), false);
}

void DeleteGroupPopup::OnAccept() {
    if (auto* web = Web()) web->DeleteGroup(_group);
    if (Controller) Controller->SwitchTo(Loading.Get(), false);
}

void DeleteGroupPopup::OnDeleteGroup() {
    if (Controller) Controller->Quit();
    if (Parent) Parent->Back();
}

void RegisterDeleteGroupPopupType() {
    using T = DeleteGroupPopup;
    TypeBuilder<T>("DeleteGroupPopup")
        .Base<Component>()
        .Field("GroupName", &T::GroupName)
        .Field("GroupCode", &T::GroupCode)
        .Field("Parent", &T::Parent)
        .Field("Controller", &T::Controller)
        .Field("Popup", &T::Popup)
        .Field("Loading", &T::Loading)
        .Method("OnAccept", &T::OnAccept);
}

} // namespace Orvana::UI::Accounts
