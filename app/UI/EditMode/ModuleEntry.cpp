/*
 * Runs one entry of the editing catalogue, where the module's own flag is the truth and the switch
 * and check mark only mirror it. A reader's toggle goes to the edit mode system by module ID, and
 * OnChange then reads the flag back. The same OnChange answers group changes and reloads of the
 * module data, from Awake until OnDestroy. Expanding the detail panel is separate: isOn tracks the
 * panel, not the module.
 */
#include "UI/EditMode/ModuleEntry.h"

#include "Data/Module/ModuleData.h"
#include "Data/ModuleIDSet.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "Systems/EditMode/IEditModeSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/EditMode/ModuleListView.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::EditMode {

void ModuleEntry::Awake() {
    GetSceneObject()->GetTransform().SetLocalScale({1, 1, 1});
    Data::Module::ModuleData* module = Module.Get();
    if (module) {
        for (auto& t : Title)
            if (t) t->SetTerm(module->Title);
        for (auto& d : Description)
            if (d) d->SetTerm(module->Description);
        // With notification: an authored state that differs from the module goes through OnToggle.
        if (Toggle) Toggle->SetIsOn(module->IsEnabled);
    }
    if (auto* data = Accounts::Data()) {
        data->GroupChange().Add(this, &ModuleEntry::OnChange);
        data->OnLoadModuleData().Add(this, &ModuleEntry::OnChange);
        // Remembered so that OnDestroy removes only handlers that were added, as the data system
        // may have been absent here.
        _subscribed = true;
    }
    OnChange();
}

void ModuleEntry::OnDestroy() {
    if (!_subscribed) return;
    if (auto* data = Accounts::Data()) {
        data->GroupChange().Remove(this, &ModuleEntry::OnChange);
        data->OnLoadModuleData().Remove(this, &ModuleEntry::OnChange);
    }
    _subscribed = false;
}

void ModuleEntry::OnChange() {
    Data::Module::ModuleData* module = Module.Get();
    if (!module) return;
    const bool on = module->IsEnabled;
    // A notifying set would run OnToggle, which would send the flag just read back to the edit
    // mode system.
    if (Toggle) Toggle->SetIsOnWithoutNotify(on);
    if (Checkmark) Checkmark->SetActive(on);
    if (CheckmarkHighlight) {
        CheckmarkHighlight->IsActive = on;
        CheckmarkHighlight->RefreshImmediately();
    }
}

void ModuleEntry::OnToggle(bool value) {
    Data::Module::ModuleData* module = Module.Get();
    auto* set = Data::ModuleIDSet::Instance();
    auto* systems = Systems::AppSystems::Instance();
    if (module && set && systems && systems->EditModeSystem)
        if (auto id = set->IDOf(module)) systems->EditModeSystem->SetModuleActive(*id, value);
    // Runs even when no request was made, so a switch the reader moved falls back to the module's
    // real state.
    OnChange();
}

void ModuleEntry::OnClick() {
    // A click on an open entry closes it.
    if (isOn) {
        OnClickOut();
        return;
    }
    GetSceneObject()->SetAsLastSibling();
    if (PanelAnimation) {
        // The callback holds its own reference to the shadow instead of this entry, and checks it
        // again when it runs.
        Ref<Animation::LinearAnimation> shadow = ShadowAnimation;
        PanelAnimation->TweenOn(0.1f, [shadow] {
            if (shadow) shadow->TweenOn(0.1f);
        });
    }
    for (auto& o : Clickouts)
        if (o) o->SetActive(true);
    // Set at once, without waiting for the tweens, so a second click during the opening already
    // closes the panel.
    isOn = true;
}

void ModuleEntry::OnClickOut() {
    for (auto& o : Clickouts)
        if (o) o->SetActive(false);
    // Closing reverses the order: the shadow goes first in 0.01 seconds, then the panel in 0.1.
    // With no shadow the panel closes directly.
    Ref<Animation::LinearAnimation> panel = PanelAnimation;
    if (ShadowAnimation)
        ShadowAnimation->TweenOff(0.01f, [panel] {
            if (panel) panel->TweenOff(0.1f);
        });
    else if (panel)
        panel->TweenOff(0.1f);
    isOn = false;
}

// Hands the module to the catalogue, which makes it current and switches to its page list.
void ModuleEntry::OnEnter() {
    if (Reference) Reference->ShowModule(Module.Get());
}

void RegisterModuleEntryType() {
    using T = ModuleEntry;
    TypeBuilder<T>("ModuleEntry")
        .Base<Component>()
        .Field("Module", &T::Module)
        .Field("Reference", &T::Reference)
        .Field("Title", &T::Title)
        .Field("Description", &T::Description)
        .Field("Toggle", &T::Toggle)
        .Field("Checkmark", &T::Checkmark)
        .Field("CheckmarkHighlight", &T::CheckmarkHighlight)
        .Field("PanelAnimation", &T::PanelAnimation)
        .Field("ShadowAnimation", &T::ShadowAnimation)
        .Field("Clickouts", &T::Clickouts)
        .Method("OnToggle", &T::OnToggle)
        .Method("OnClick", &T::OnClick)
        .Method("OnClickOut", &T::OnClickOut)
        .Method("OnEnter", &T::OnEnter);
}

} // namespace Orvana::UI::EditMode
