/*
 * Chooses the first menu each time this component is enabled: the groups menu for a logged-in
 * user, the login menu otherwise. A missing web system counts as not logged in. Without a
 * controller nothing changes, the toggles included.
 */
#include "UI/Accounts/GroupsPopupMenu.h"
#include "UI/Menu/Menu.h"

#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void GroupsPopupMenu::OnEnable() {
    if (!Controller) return;
    auto* web = Web();
    if (web && web->IsLoggedIn()) {
        Controller->SwitchTo(Groups1stMenu.Get(), true);
        return;
    }
    Controller->SwitchTo(LoginMenu.Get(), true);
    // Puts the toggles in line with the login menu, whatever the last use left.
    if (RegisterToggle) RegisterToggle->SetIsOn(false);
    if (LoginToggle) LoginToggle->SetIsOn(true);
}

void RegisterGroupsPopupMenuType() {
    using T = GroupsPopupMenu;
    TypeBuilder<T>("GroupsPopupMenu")
        .Base<Component>()
        .Field("Controller", &T::Controller)
        .Field("LoginMenu", &T::LoginMenu)
        .Field("Groups1stMenu", &T::Groups1stMenu)
        .Field("LoginToggle", &T::LoginToggle)
        .Field("RegisterToggle", &T::RegisterToggle);
}

} // namespace Orvana::UI::Accounts
