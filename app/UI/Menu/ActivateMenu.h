#pragma once
// Opens the first screen of the controller on its own scene object, before the first frame.
#include <Orvana/Core/Component.h>

namespace UI::Menu {

class Menu;

class ActivateMenu : public Orvana::Component {
public:
    Orvana::Ref<Menu> _menuToActivate;

protected:
    void Start() override;
};

void RegisterActivateMenuType();

} // namespace UI::Menu
