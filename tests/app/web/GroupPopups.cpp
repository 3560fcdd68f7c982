#include "GroupPopups.h"

#include "UI/Accounts/DeleteGroupPopup.h"
#include "UI/Accounts/LeaveGroupPopup.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Scene.h>
#include <Orvana/Core/SceneObject.h>
#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/Toast.h>

namespace OrvanaWebTest {

struct GroupPopups::Parts {
    ::UI::Menu::MenuController* controller = nullptr;
    ::UI::Menu::Menu *list = nullptr, *edit = nullptr, *deletePopup = nullptr, *leavePopup = nullptr,
                     *loading = nullptr;
    Orvana::UI::Accounts::DeleteGroupPopup* deleter = nullptr;
    Orvana::UI::Accounts::LeaveGroupPopup* leaver = nullptr;
};

using Orvana::Ref;
using Orvana::SceneObject;

GroupPopups GroupPopups::Build(Orvana::Scene& scene) {
    GroupPopups result;
    result.parts = std::make_shared<Parts>();
    Parts& g = *result.parts;
    SceneObject* root = scene.CreateRoot("Groups");
    root->AddComponent<Orvana::UI::Canvas>();
    Orvana::UI::Text::SetFontFolder(std::string(ORVANA_CONTENT_DIR) + "/Fonts");
    auto menu = [&](const char* name) {
        SceneObject* o = SceneObject::Create(name, root);
        o->SetActive(false);
        return o->AddComponent<::UI::Menu::Menu>();
    };
    g.list = menu("GroupList");
    g.edit = menu("GroupEdit");
    g.deletePopup = menu("DeleteGroup");
    g.leavePopup = menu("LeaveGroup");
    g.loading = menu("Working");
    g.controller = root->AddComponent<::UI::Menu::MenuController>();
    Ref<::UI::Menu::MenuController> c(g.controller);
    g.deleter = g.deletePopup->GetSceneObject()->AddComponent<Orvana::UI::Accounts::DeleteGroupPopup>();
    g.deleter->Controller = g.deleter->Parent = c;
    g.deleter->Popup = Ref<::UI::Menu::Menu>(g.deletePopup);
    g.deleter->Loading = Ref<::UI::Menu::Menu>(g.loading);
    g.deleter->GroupList = Ref<::UI::Menu::Menu>(g.list);
    g.leaver = g.leavePopup->GetSceneObject()->AddComponent<Orvana::UI::Accounts::LeaveGroupPopup>();
    g.leaver->Controller = g.leaver->Parent = c;
    g.leaver->Popup = Ref<::UI::Menu::Menu>(g.leavePopup);
    g.leaver->Loading = Ref<::UI::Menu::Menu>(g.loading);
    g.leaver->GroupList = Ref<::UI::Menu::Menu>(g.list);
    return result;
}

void GroupPopups::OpenEditing() {
    parts->controller->SwitchTo(parts->list, true);
    parts->controller->SwitchTo(parts->edit, false);
}

void GroupPopups::ConfirmDelete(const Orvana::Systems::Web::EntityKeyWrapper& group) {
    parts->deleter->Show("Group", group);
    parts->deleter->OnAccept();
}

void GroupPopups::ConfirmLeave(const Orvana::Systems::Web::EntityKeyWrapper& group) {
    parts->leaver->Show("Group", group);
    parts->leaver->OnAccept();
}

std::string GroupPopups::Current() const {
    ::UI::Menu::Menu* menu = parts->controller->Current();
    return menu ? menu->GetSceneObject()->Name() : std::string();
}

std::size_t GroupPopups::HistorySize() const {
    return parts->controller->History().size();
}

std::string GroupPopups::ToastText() {
    auto* toast = Orvana::UI::Toast::Current();
    return toast ? toast->Message() : std::string();
}

} // namespace OrvanaWebTest
