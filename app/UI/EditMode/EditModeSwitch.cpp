/*
 * Registers the edit-mode switch, with TurnTo as the value authored for each one.
 */
#include "UI/EditMode/EditModeSwitch.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::EditMode {

void RegisterEditModeSwitchType() {
    TypeBuilder<EditModeSwitch>("EditModeSwitch").Base<Component>().Field("TurnTo", &EditModeSwitch::TurnTo);
}

} // namespace Orvana::UI::EditMode
