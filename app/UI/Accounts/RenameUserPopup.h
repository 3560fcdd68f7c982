#pragma once
// Changes the signed-in user's display name. Closes at once; the name on the account screen
// follows when the backend confirms.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/InputField.h>

namespace UI::Menu {
class MenuController;
}

namespace Orvana::UI::Accounts {

class RenameUserPopup : public Component {
public:
    Ref<Text> NameDisplay, OldName;
    Ref<InputField> NewName;
    Ref<::UI::Menu::MenuController> Controller;

    void OnAccept();
    void OnUserRename();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

void RegisterRenameUserPopupType();

} // namespace Orvana::UI::Accounts
