#pragma once
// A screen or popup: the component on the scene object that holds it. Showing and hiding the
// object runs the screen's activation and deactivation work.
#include <Orvana/Core/Component.h>

#include <vector>

namespace UI::Menu {

class MenuController;

class Menu : public Orvana::Component {
public:
    // Screens this screen's buttons switch to, by index.
    std::vector<Orvana::Ref<Menu>> _menuLookup;

    void SetActive(bool active);
    bool IsActive() const { return _active; }
    // Bound to buttons; nothing happens without a controller.
    void SwitchTo(int index);
    void Back();
    void Initialize(MenuController* menuController);
    MenuController* Controller() const;

private:
    Orvana::Ref<MenuController> _controller;
    bool _active = false;
};

void RegisterMenuType();

} // namespace UI::Menu
