/*
 * Supplies the delete request and its success and error events to GroupActionPopup, which runs the
 * whole exchange. The three must belong together, or the popup waits for another request's answer.
 */
#pragma once
// Confirms deleting the group.
#include "UI/Accounts/GroupActionPopup.h"

namespace Orvana::UI::Accounts {

class DeleteGroupPopup : public GroupActionPopup {
protected:
    Orvana::Event<>& SuccessEvent(Systems::IWebSystem& web) override { return web.OnDeleteGroup(); }
    Systems::Web::ErrorCodeEvent& ErrorEvent(Systems::IWebSystem& web) override {
        return web.OnDeleteGroupError();
    }
    void Send(Systems::IWebSystem& web, const Systems::Web::EntityKeyWrapper& group) override {
        web.DeleteGroup(group);
    }
};

void RegisterDeleteGroupPopupType();

} // namespace Orvana::UI::Accounts
