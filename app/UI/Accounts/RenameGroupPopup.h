#pragma once
// Renames the group; closes at once and shows the new name when the backend confirms.
#include "Systems/Web/EntityKeyWrapper.h"

#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/InputField.h>

#include <PlayFab/PlayFabErrorCode.h>

#include <string>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::UI::Accounts {

class RenameGroupPopup : public Component {
public:
    Ref<Text> NameDisplay, Id, OldName;
    Ref<InputField> NewName;
    Ref<::UI::Menu::MenuController> Controller;
    Ref<::UI::Menu::Menu> This;

    void Show(const std::string& groupName, const Systems::Web::EntityKeyWrapper& group);
    void OnAccept();
    void OnRenameGroupError(PlayFab::PlayFabErrorCode code);
    void OnRenameGroup(std::string oldName, std::string newName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Systems::Web::EntityKeyWrapper _group;
};

void RegisterRenameGroupPopupType();

} // namespace Orvana::UI::Accounts
