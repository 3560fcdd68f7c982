/*
 * Fills in the hooks of GroupActionPopup for leaving a group: the request to send and the two
 * events that answer it.
 */
#pragma once
// Confirms leaving the group.
#include "UI/Accounts/GroupActionPopup.h"

namespace Orvana::UI::Accounts {

class LeaveGroupPopup : public GroupActionPopup {
protected:
    // Leaving is answered through the remove-member events, for success and error alike.
    Orvana::Event<>& SuccessEvent(Systems::IWebSystem& web) override { return web.OnRemoveMemberSuccess(); }
    Systems::Web::ErrorCodeEvent& ErrorEvent(Systems::IWebSystem& web) override {
        return web.OnRemoveMemberError();
    }
    void Send(Systems::IWebSystem& web, const Systems::Web::EntityKeyWrapper& group) override {
        web.LeaveGroup(group);
    }
};

void RegisterLeaveGroupPopupType();

} // namespace Orvana::UI::Accounts
