#pragma once
// The list of the user's groups (a teacher's: those the teacher administers; a student's: every
// group, after the pending applications). Rebuilt from the web system's caches on each answer.
#include "Systems/Web/EntityKeyWrapper.h"

#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>

#include <vector>

namespace UI::Menu {
class Menu;
class MenuController;
} // namespace UI::Menu

namespace Orvana::UI::Accounts {

class GroupEntry;
class GroupEditView;

class GroupListView : public Component {
public:
    bool StudentMode = false;
    Ref<SceneObject> Root;
    Ref<Text> Username, Email;
    Ref<GroupEntry> ButtonTemplate;
    Ref<::UI::Menu::MenuController> Controller;
    Ref<GroupEditView> GroupEdit;
    Ref<::UI::Menu::Menu> GroupMenu, GroupCreation, GroupJoin;

    void Refresh();
    void OnGetGroups();
    void OpenGroup(const Systems::Web::EntityKeyWrapper& groupID);
    void OnClickCreateGroup();
    void OnClickJoinGroup();
    // The activation's requests: the groups, and in student mode the applications.
    void RequestLists();

    const std::vector<Ref<GroupEntry>>& Entries() const { return _entries; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowProfile();
    std::vector<Ref<GroupEntry>> _entries;
};

void RegisterGroupListViewType();

} // namespace Orvana::UI::Accounts
