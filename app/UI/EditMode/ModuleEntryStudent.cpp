/*
 * Fills one reading tile with its title and description, and keeps its disabled notice in step
 * with the module's flag. Awake subscribes OnChange to group changes and module reloads, then
 * calls it once so the notice is right from the start. A click passes the module to the reading
 * catalogue whatever its flag says.
 */
#include "UI/EditMode/ModuleEntryStudent.h"

#include "Data/Module/ModuleData.h"
#include "Systems/Data/IDataSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/EditMode/ModuleListViewStudent.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::EditMode {

void ModuleEntryStudent::Awake() {
    GetSceneObject()->GetTransform().SetLocalScale({1, 1, 1});
    // A term authored on the tile wins over the module's own title.
    const std::string term = !TitleTerm.empty() ? TitleTerm : (Module ? Module->Title : std::string());
    if (Title) Title->SetTerm(term);
    if (Description && Module) Description->SetTerm(Module->Description);
    if (auto* data = Accounts::Data()) {
        data->GroupChange().Add(this, &ModuleEntryStudent::OnChange);
        data->OnLoadModuleData().Add(this, &ModuleEntryStudent::OnChange);
        _subscribed = true;
    }
    OnChange();
}

void ModuleEntryStudent::OnDestroy() {
    // Nothing to remove if the data system was absent in Awake.
    if (!_subscribed) return;
    if (auto* data = Accounts::Data()) {
        data->GroupChange().Remove(this, &ModuleEntryStudent::OnChange);
        data->OnLoadModuleData().Remove(this, &ModuleEntryStudent::OnChange);
    }
    _subscribed = false;
}

void ModuleEntryStudent::OnChange() {
    // The notice needs a module that is switched off; a tile with no module keeps it hidden.
    if (DisabledNotice) DisabledNotice->SetActive(Module && !Module->IsEnabled);
}

void ModuleEntryStudent::OnClick() {
    if (Reference) Reference->ShowModule(Module.Get());
}

void RegisterModuleEntryStudentType() {
    using T = ModuleEntryStudent;
    TypeBuilder<T>("ModuleEntryStudent")
        .Base<Component>()
        .Field("TitleTerm", &T::TitleTerm)
        .Field("Module", &T::Module)
        .Field("Reference", &T::Reference)
        .Field("Title", &T::Title)
        .Field("Description", &T::Description)
        .Field("DisabledNotice", &T::DisabledNotice)
        .Method("OnClick", &T::OnClick);
}

} // namespace Orvana::UI::EditMode
