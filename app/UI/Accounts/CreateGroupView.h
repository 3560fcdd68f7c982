#pragma once
// The group creation form; the new group's editing screen opens when the backend confirms.
#include "Systems/Web/EntityKeyWrapper.h"

#include <Orvana/Core/Component.h>
#include <Orvana/UI/InputField.h>
#include <Orvana/UI/Selectables.h>
#include <PlayFab/PlayFabErrorCode.h>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::UI::Accounts {

class GroupListView;

class CreateGroupView : public Component {
public:
    Ref<InputField> Name;
    // The button that sends the request: busy while it is on its way.
    Ref<Button> SubmitButton;
    Ref<::UI::Menu::MenuController> Controller;
    Ref<::UI::Menu::Menu> Loader;
    Ref<GroupListView> GroupList;

    void OnClickCreate();
    void OnCreateGroup(Systems::Web::EntityKeyWrapper groupID);
    void OnCreateGroupError(PlayFab::PlayFabErrorCode code);

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    bool _pending = false;
};

void RegisterCreateGroupViewType();

} // namespace Orvana::UI::Accounts
