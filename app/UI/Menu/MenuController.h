#pragma once
// Shows one screen of its group at a time (or a screen with popups over it) and keeps the
// screens shown before, so that Back returns to them. A controller that runs out of history
// hands one Back to its parent.
#include "Utils/FixedBehaviour.h"

#include <vector>

namespace UI::Menu {

class Menu;

class MenuController : public ::Utils::FixedBehaviour {
public:
    Orvana::Ref<MenuController> _parent;
    Orvana::Ref<Orvana::SceneObject> _root;

    void SwitchTo(Menu* menu) { SwitchTo(menu, false); }
    void SwitchTo(Menu* menu, bool clear);
    void PopupTo(Menu* menu);
    void Back();
    // Closes every screen of this controller and passes one Back to the parent.
    void Quit();

    Menu* Current() const;
    // The history, bottom first.
    std::vector<Menu*> History() const;

protected:
    void OnAwake() override;

private:
    void Refresh();
    void ShowRoot(bool show);
    // Bottom first; the back is the top.
    std::vector<Orvana::Ref<Menu>> _menus;
    Orvana::Ref<Menu> _current;
};

void RegisterMenuControllerType();

} // namespace UI::Menu
