#pragma once
// Flips the normal (or, with Override, the override) colour mode.
#include <Orvana/Core/Component.h>

namespace Utils {

class ThemeSwitch : public Orvana::Component {
public:
    bool Override = false;
    void OnSubmit();
};

void RegisterThemeSwitchType();

} // namespace Utils
