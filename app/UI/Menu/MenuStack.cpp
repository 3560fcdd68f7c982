// Menu, MenuController, ActivateMenu, KeyboardNavigation.
#include "UI/Menu/ActivateMenu.h"
#include "UI/Menu/KeyboardNavigation.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/SceneObject.h>

#include <Orvana/Platform/EKey.h>
#include <Orvana/UI/EventSystem.h>
#include <string>

namespace UI::Menu {

void Menu::SetActive(bool active) {
    _active = active;
    GetSceneObject()->SetActive(active);
}

void Menu::SwitchTo(int index) {
    if (!_controller) return;
    if (index < 0 || static_cast<std::size_t>(index) >= _menuLookup.size()) {
        Orvana::Log::Error("No screen at index " + std::to_string(index), this);
        return;
    }
    _controller->SwitchTo(_menuLookup[index].Get(), false);
}

void Menu::Back() {
    if (_controller) _controller->Back();
}

void Menu::Initialize(MenuController* menuController) {
    _controller = Orvana::Ref<MenuController>(menuController);
}

MenuController* Menu::Controller() const {
    return _controller.Get();
}

void MenuController::OnAwake() {
    _menus.clear();
    std::vector<Menu*> menus;
    GetSceneObject()->GetComponentsInChildren(menus, true);
    for (Menu* menu : menus)
        menu->Initialize(this);
}

void MenuController::ShowRoot(bool show) {
    if (_root) _root->SetActive(show);
}

void MenuController::SwitchTo(Menu* menu, bool clear) {
    ShowRoot(true);
    if (!menu) return;
    if (_current) {
        _current->SetActive(false);
        _menus.push_back(_current);
    }
    if (clear) _menus.clear();
    _current = Orvana::Ref<Menu>(menu);
    Refresh();
}

void MenuController::PopupTo(Menu* menu) {
    ShowRoot(true);
    if (!menu) return;
    // The screen beneath stays visible.
    if (_current) _menus.push_back(_current);
    _current = Orvana::Ref<Menu>(menu);
    menu->SetActive(true);
    menu->GetSceneObject()->SetAsLastSibling();
}

void MenuController::Back() {
    // Hiding a screen runs its handlers, which may destroy this controller.
    Orvana::Ref<MenuController> self(this);
    if (_current) _current->SetActive(false);
    if (!self) return;
    // Destroyed screens count as absent and are dropped on the way.
    while (!_menus.empty() && !_menus.back())
        _menus.pop_back();
    if (_menus.empty()) {
        Quit();
        return;
    }
    _current = _menus.back();
    _menus.pop_back();
    Refresh();
}

void MenuController::Refresh() {
    // Screens' handlers run while they are shown or hidden and may change the stack or destroy
    // this controller: walk a copy.
    Orvana::Ref<MenuController> self(this);
    auto menus = _menus;
    Orvana::Ref<Menu> current = _current;
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
        if (*it) (*it)->SetActive(it->Get() == current.Get());
        if (!self) return;
    }
    if (current) current->SetActive(true);
}

void MenuController::Quit() {
    Orvana::Ref<MenuController> self(this);
    if (_current) _current->SetActive(false);
    if (!self) return;
    _current.Reset();
    auto menus = std::move(_menus);
    _menus.clear();
    for (auto& menu : menus)
        if (menu) menu->SetActive(false);
    if (!self) return;
    ShowRoot(false);
    if (self && _parent) _parent->Back();
}

Menu* MenuController::Current() const {
    return _current.Get();
}

std::vector<Menu*> MenuController::History() const {
    std::vector<Menu*> out;
    for (auto& menu : _menus)
        out.push_back(menu.Get());
    return out;
}

void ActivateMenu::Start() {
    if (auto* controller = GetComponent<MenuController>()) controller->SwitchTo(_menuToActivate.Get(), false);
}

} // namespace UI::Menu

namespace Orvana::UI {

namespace {
std::vector<KeyboardNavigation*> g_navigations;
}

void KeyboardNavigation::OnAwake() {
    _input = Ref<InputField>(GetComponent<InputField>());
    // Hidden elements are listed too, so that Shift+Tab can skip them.
    g_navigations.push_back(this);
}

void KeyboardNavigation::OnDestroy() {
    FixedBehaviour::OnDestroy();
    std::erase(g_navigations, this);
}

KeyboardNavigation* KeyboardNavigation::Previous() const {
    for (KeyboardNavigation* n : g_navigations)
        if (n->NextElement.Get() == this) return n;
    return nullptr;
}

bool KeyboardNavigation::OnKeyDown(const KeyEventData& k) {
    if (k.Key != Platform::EKey::Tab || !_input) return false;
    if (!k.Shift()) {
        Next();
        return true;
    }
    KeyboardNavigation* previous = Previous();
    if (!previous) return false; // the first field: the event system moves back as usual
    _input->DeactivateInputField();
    previous->ActivateBackwards(0);
    return true;
}

// Shift+Tab skips hidden fields the same way Tab does, towards the chain's start.
void KeyboardNavigation::ActivateBackwards(int guard) {
    if (GetSceneObject()->ActiveInHierarchy()) {
        if (_input) _input->ActivateInputField();
        return;
    }
    if (KeyboardNavigation* previous = Previous(); previous && guard < 64)
        previous->ActivateBackwards(guard + 1);
}

void KeyboardNavigation::Next() {
    if (_input) _input->DeactivateInputField();
    if (NextElement) NextElement->Activate();
}

void KeyboardNavigation::Activate() {
    if (GetSceneObject()->ActiveInHierarchy()) {
        if (_input) _input->ActivateInputField();
    } else {
        Next();
    }
}

void KeyboardNavigation::OnEndEdit(std::string) {
    if (EventSystem::GetKeyDown(Platform::EKey::Return) ||
        EventSystem::GetKeyDown(Platform::EKey::KeypadEnter))
        Submit();
}

void KeyboardNavigation::Submit() {
    // Runs the handlers directly, interactable or not.
    if (SimulateButton) SimulateButton->OnClick.Invoke();
}

} // namespace Orvana::UI
