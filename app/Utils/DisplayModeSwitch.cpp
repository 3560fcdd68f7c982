/*
 * Registers the display mode switch and exposes OnSubmit by name; it has no serialized fields, as
 * the window size lives in the preferences.
 */
#include "Utils/DisplayModeSwitch.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void RegisterDisplayModeSwitchType() {
    using namespace Orvana;
    TypeBuilder<DisplayModeSwitch>("DisplayModeSwitch")
        .Base<Component>()
        .Method("OnSubmit", &DisplayModeSwitch::OnSubmit);
}

} // namespace Utils
