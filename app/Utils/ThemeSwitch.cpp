#include "Utils/ThemeSwitch.h"

#include <Orvana/Core/Serialization.h>

namespace Utils {

void RegisterThemeSwitchType() {
    using namespace Orvana;
    TypeBuilder<ThemeSwitch>("ThemeSwitch")
        .Base<Component>()
        .Field("Override", &ThemeSwitch::Override)
        .Method("OnSubmit", &ThemeSwitch::OnSubmit);
}

} // namespace Utils
