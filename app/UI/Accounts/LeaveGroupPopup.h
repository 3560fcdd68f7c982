#pragma once
// Confirms leaving the group. It reacts to every successful member removal, not only its own
// request, and then leaves the editing screen.
#include "Systems/Web/EntityKeyWrapper.h"

#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/Selectables.h>

#include <PlayFab/PlayFabErrorCode.h>

#include <string>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::UI::Accounts {

class LeaveGroupPopup : public Component {
public:
    Ref<Text> GroupName, GroupCode;
    // The button that sends the request: busy while it is on its way.
    Ref<Button> SubmitButton;
    Ref<::UI::Menu::MenuController> Parent, Controller;
    Ref<::UI::Menu::Menu> Popup, Loading;
    // Shown after success, with the history cleared.
    Ref<::UI::Menu::Menu> GroupList;

    void Show(const std::string& groupName, const Systems::Web::EntityKeyWrapper& group);
    void OnAccept();
    void OnLeaveGroup();
    void OnError(PlayFab::PlayFabErrorCode code);

    const Systems::Web::EntityKeyWrapper& Group() const { return _group; }

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    bool _pending = false;
    Systems::Web::EntityKeyWrapper _group;
};

void RegisterLeaveGroupPopupType();

} // namespace Orvana::UI::Accounts
