#pragma once
// Names the controller over which content previews pop up.
#include "UI/Menu/MenuController.h"
#include "Utils/FixedBehaviour.h"

namespace UI::Menu {

class MenuControllerSingleton : public ::Utils::FixedBehaviour {
public:
    Orvana::Ref<MenuController> Controller;

    static MenuController* Instance() { return _instance.Get(); }
    static void SetInstance(MenuController* controller) {
        _instance = Orvana::Ref<MenuController>(controller);
    }

protected:
    void OnAwake() override { SetInstance(Controller.Get()); }

private:
    inline static Orvana::Ref<MenuController> _instance;
};

void RegisterMenuControllerSingletonType();

} // namespace UI::Menu
