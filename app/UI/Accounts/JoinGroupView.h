#pragma once
// The form that applies to join a group by its join code.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/InputField.h>
#include <Orvana/UI/Selectables.h>
#include <PlayFab/PlayFabErrorCode.h>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::UI::Accounts {

class JoinGroupView : public Component {
public:
    Ref<InputField> Name;
    // The button that sends the request: busy while it is on its way.
    Ref<Button> SubmitButton;
    Ref<::UI::Menu::MenuController> Controller;
    Ref<::UI::Menu::Menu> Loader;

    void OnClickJoin();
    void OnApplyJoinGroup();
    void OnApplyJoinGroupError(PlayFab::PlayFabErrorCode code);

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    bool _pending = false;
};

void RegisterJoinGroupViewType();

} // namespace Orvana::UI::Accounts
