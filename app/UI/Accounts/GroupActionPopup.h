#pragma once
// A confirmation that sends one group request (delete, leave) and leaves the editing screen once
// the backend confirms. It listens to the web system only while its own request is on its way, so
// another request's answer (a member removed from the editing screen) is not taken for its own.
#include "Systems/Web/EntityKeyWrapper.h"
#include "Systems/Web/IWebSystem.h"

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

class GroupActionPopup : public Component {
public:
    Ref<Text> GroupName, GroupCode;
    // The button that sends the request: busy while it is on its way.
    Ref<Button> SubmitButton;
    Ref<::UI::Menu::MenuController> Parent, Controller;
    Ref<::UI::Menu::Menu> Popup, Loading;
    // Shown after success, with the history cleared.
    Ref<::UI::Menu::Menu> GroupList;

    void Show(const std::string& groupName, const Systems::Web::EntityKeyWrapper& group);
    // Show, under the name the web system knows the group by.
    void ShowGroup(const Systems::Web::EntityKeyWrapper& group);
    void OnAccept();
    void OnSucceeded();
    void OnError(PlayFab::PlayFabErrorCode code);

    const Systems::Web::EntityKeyWrapper& Group() const { return _group; }

protected:
    void OnDestroy() override;

    virtual Orvana::Event<>& SuccessEvent(Systems::IWebSystem& web) = 0;
    virtual Systems::Web::ErrorCodeEvent& ErrorEvent(Systems::IWebSystem& web) = 0;
    virtual void Send(Systems::IWebSystem& web, const Systems::Web::EntityKeyWrapper& group) = 0;

private:
    void Unsubscribe();
    bool _pending = false;
    Systems::Web::EntityKeyWrapper _group;
};

void RegisterGroupActionPopupType();

} // namespace Orvana::UI::Accounts
