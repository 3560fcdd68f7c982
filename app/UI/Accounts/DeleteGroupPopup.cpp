/*
 * Registers the delete popup on top of GroupActionPopup, whose registration lists the shared
 * fields.
 */
#include "UI/Accounts/DeleteGroupPopup.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void RegisterDeleteGroupPopupType() {
    TypeBuilder<DeleteGroupPopup>("DeleteGroupPopup").Base<GroupActionPopup>();
}

} // namespace Orvana::UI::Accounts
