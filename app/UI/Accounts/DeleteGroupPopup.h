#pragma once
// Confirms deleting the group; leaves the editing screen once the backend confirms.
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

class DeleteGroupPopup : public Component {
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
    void OnDeleteGroup();
    void OnError(PlayFab::PlayFabErrorCode code);

    const Systems::Web::EntityKeyWrapper& Group() const { return _group; }

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    bool _pending = false;
    Systems::Web::EntityKeyWrapper _group;
};

void RegisterDeleteGroupPopupType();

} // namespace Orvana::UI::Accounts
