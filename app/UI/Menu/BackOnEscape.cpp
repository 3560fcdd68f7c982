#include "UI/Menu/BackOnEscape.h"

#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>
#include <Orvana/UI/EventSystem.h>
#include <Orvana/UI/ModalDialog.h>

#include <vector>

namespace UI::Menu {

void BackOnEscape::Update() {
    if (Orvana::UI::EventSystem::GetKeyDown(Orvana::Platform::EKey::Escape) &&
        !Orvana::UI::ModalDialog::Top())
        GoBack();
}

bool BackOnEscape::GoBack() {
    std::vector<MenuController*> controllers;
    GetSceneObject()->GetComponentsInChildren(controllers, false);
    // Hierarchy order: the last one showing a screen is the innermost.
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
        MenuController* c = *it;
        Menu* current = c->Current();
        if (!current || !current->GetSceneObject()->ActiveInHierarchy()) continue;
        // The main menu stays.
        if (!c->_parent && c->History().empty()) return false;
        c->Back();
        return true;
    }
    return false;
}

void RegisterBackOnEscapeType() {
    Orvana::TypeBuilder<BackOnEscape>("BackOnEscape")
        .Base<Orvana::Component>()
        .Method("GoBack", &BackOnEscape::GoBack);
}

} // namespace UI::Menu
