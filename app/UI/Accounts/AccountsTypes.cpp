// Registers the account and group screens.
#include "AppTypes.h"
#include "UI/Accounts/CreateGroupView.h"
#include "UI/Accounts/DeleteGroupButton.h"
#include "UI/Accounts/DeleteGroupPopup.h"
#include "UI/Accounts/GroupEditView.h"
#include "UI/Accounts/GroupEntry.h"
#include "UI/Accounts/GroupListView.h"
#include "UI/Accounts/GroupMemberEntry.h"
#include "UI/Accounts/GroupsDropdown.h"
#include "UI/Accounts/GroupsPopupMenu.h"
#include "UI/Accounts/JoinGroupView.h"
#include "UI/Accounts/KickFromGroupPopup.h"
#include "UI/Accounts/LeaveGroupButton.h"
#include "UI/Accounts/LeaveGroupPopup.h"
#include "UI/Accounts/LoginRegisterMenu.h"
#include "UI/Accounts/QRCodeImage.h"
#include "UI/Accounts/RenameGroupButton.h"
#include "UI/Accounts/RenameGroupPopup.h"
#include "UI/Accounts/RenameUserPopup.h"
#include "UI/Accounts/ResetPasswordPopup.h"
#include "UI/Accounts/SignOutButton.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"

namespace Orvana::App {

// Each call hands over to a function that registers one type; RegisterCreateGroupViewType, for
// example, is defined beside its view in CreateGroupView.cpp. A new screen needs both its header
// included above and its call added here, since nothing in this function discovers types by
// itself.
void RegisterAccountsTypes() {
    using namespace Orvana::UI::Accounts;
    // These calls can go unqualified only through the using directive above, as the functions live
    // in Orvana::UI::Accounts and this one in Orvana::App.
    RegisterLoginRegisterMenuType();
    RegisterResetPasswordPopupType();
    RegisterRenameUserPopupType();
    RegisterSignOutButtonType();
    RegisterGroupEntryType();
    RegisterGroupListViewType();
    RegisterGroupsDropdownType();
    RegisterGroupsPopupMenuType();
    // Binds the form's references and its click method by name. The form's two answer handlers are
    // not bound there, because they are attached to the web system's events through member
    // pointers.
    RegisterCreateGroupViewType();
    RegisterJoinGroupViewType();
    RegisterQRCodeImageType();
    RegisterGroupMemberEntryType();
    RegisterGroupEditViewType();
    RegisterKickFromGroupPopupType();
    RegisterDeleteGroupPopupType();
    RegisterDeleteGroupButtonType();
    RegisterLeaveGroupPopupType();
    RegisterLeaveGroupButtonType();
    RegisterRenameGroupPopupType();
    RegisterRenameGroupButtonType();
}

} // namespace Orvana::App
