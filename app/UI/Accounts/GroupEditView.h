#pragma once
// The group editing screen: name, join code (text and QR code) for the administrator, the
// pending applications and the members. Entries are held only while the screen is active.
#include "Systems/Web/EntityKeyWrapper.h"

#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/Selectables.h>

#include <string>
#include <vector>

namespace Orvana::UI {
class UneditableInputField;
}

namespace Orvana::UI::Accounts {

class GroupMemberEntry;
class KickFromGroupPopup;
class QRCodeImage;

class GroupEditView : public Component {
public:
    Systems::Web::EntityKeyWrapper CurrentGroup;
    Ref<Text> Name;
    Ref<Button> NameButton;
    Ref<UneditableInputField> ID;
    Ref<SceneObject> QRCode, DeleteButton, LeaveButton;
    Ref<GroupMemberEntry> Template;
    Ref<SceneObject> Root;
    Ref<KickFromGroupPopup> KickPopup;
    // The join code in groups of five, beside the QR code.
    Ref<Text> CodeText;

    void OpenGroup(const Systems::Web::EntityKeyWrapper& group);
    void Refresh();
    void DisableAll();
    void OnGetMembers(Systems::Web::EntityKeyWrapper entityKey);
    void ShowKickPopup(GroupMemberEntry* groupMemberEntry, const std::string& entityKeyId);
    // Puts the join code on the clipboard.
    void CopyCode();

    const std::vector<Ref<GroupMemberEntry>>& Applications() const { return applications; }
    const std::vector<Ref<GroupMemberEntry>>& Regulars() const { return regulars; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<GroupMemberEntry>> applications, regulars;
};

void RegisterGroupEditViewType();

} // namespace Orvana::UI::Accounts
