/*
 * Registers LeaveGroupPopup with GroupActionPopup as its base and adds no fields of its own.
 */
#include "UI/Accounts/LeaveGroupPopup.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void RegisterLeaveGroupPopupType() {
    TypeBuilder<LeaveGroupPopup>("LeaveGroupPopup").Base<GroupActionPopup>();
}

} // namespace Orvana::UI::Accounts
