/*
 * Declares a popup that Show fills for one member and OnAccept carries out; a name lookup runs in
 * between and ends on its answer or when the popup is disabled.
 */
#pragma once
// Confirms removing a member from the group.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>
#include <PlayFab/ClientModels.h>

#include <string>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::UI::Accounts {

class GroupMemberEntry;

class KickFromGroupPopup : public Component {
public:
    Ref<::UI::Menu::MenuController> Controller;
    Ref<::UI::Menu::Menu> Popup;
    Ref<Text> GroupName, MemberName;

    void Show(GroupMemberEntry* member, const std::string& groupName, const std::string& memberID);
    void OnAccept();
    void OnNameGet(PlayFab::ClientModels::PlayerProfileModel profile);

protected:
    void OnDisable() override;

private:
    void Unsubscribe();
    Ref<GroupMemberEntry> _member;
    // Key of the name subscription; change it only after Unsubscribe.
    std::string _memberID;
};

void RegisterKickFromGroupPopupType();

} // namespace Orvana::UI::Accounts
