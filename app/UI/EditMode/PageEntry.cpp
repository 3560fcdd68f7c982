/*
 * Runs one pooled entry of the page list, set up afresh in OnBegin and released in OnEnd each time
 * it is used. Selecting the entry shows its page in the content window, while the separate hide
 * toggle changes the page's flag through the edit mode system. OnChange copies that flag back to
 * the toggle and the title styling after each request, group change or reload.
 */
#include "UI/EditMode/PageEntry.h"

#include "Data/Page/PageData.h"
#include "Data/PageIDSet.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "Systems/EditMode/IEditModeSystem.h"
#include "UI/Accounts/AccountsHelpers.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>
#include <Orvana/UI/EventSystem.h>

namespace Orvana::UI::EditMode {

void PageEntry::OnBegin() {
    GetSceneObject()->GetTransform().SetLocalScale({1, 1, 1});
    // The properties must be set before the entry begins, as they are read here without a check.
    const auto& p = *Properties();
    if (MainToggle) MainToggle->SetGroupRef(p.Group);
    if (Title) Title->SetTerm(p.TitleTerm);
    if (Toggle && p.Page) Toggle->SetIsOn(p.Page->IsEnabled());
    // The flag keeps a repeated OnBegin from adding the handlers twice.
    if (auto* data = Accounts::Data(); data && !_subscribed) {
        data->GroupChange().Add(this, &PageEntry::OnChange);
        data->OnLoadModuleData().Add(this, &PageEntry::OnChange);
        _subscribed = true;
    }
    OnChange();
    // Measured once, then fixed.
    if (fitter) {
        fitter->SetEnabled(true);
        Invoke("DisableFitter", 0.2f);
    }
}

void PageEntry::OnEnd() {
    // Deselected before it is released, so the next page to use this entry does not start out
    // selected.
    if (MainToggle) MainToggle->SetIsOn(false);
    if (_subscribed)
        if (auto* data = Accounts::Data()) {
            data->GroupChange().Remove(this, &PageEntry::OnChange);
            data->OnLoadModuleData().Remove(this, &PageEntry::OnChange);
        }
    _subscribed = false;
}

void PageEntry::OnChange() {
    Data::Page::PageData* page = Page();
    if (!page) return;
    // Set without notification, so a reload does not come back as a request to change the page.
    if (Toggle) Toggle->SetIsOnWithoutNotify(page->IsEnabled());
    if (SetChapterText) SetChapterText->Set(page->IsEnabled());
}

void PageEntry::OnToggle(bool value) {
    Data::Page::PageData* page = Page();
    auto* set = Data::PageIDSet::Instance();
    auto* systems = Systems::AppSystems::Instance();
    if (page && set && systems && systems->EditModeSystem)
        if (auto id = set->IDOf(page)) systems->EditModeSystem->SetPageActive(*id, value);
    // Shows the page's real state again, also when the page has no ID or a system is absent.
    OnChange();
}

void PageEntry::OnClick(bool value) {
    // The toggle reports deselection too; only the entry that becomes selected shows its page.
    if (value) OnClick();
}

void PageEntry::OnClick() {
    const auto& p = Properties();
    if (!p) return;
    if (p->ContentReference) p->ContentReference->ShowPage(p->Page);
    // Refreshed after ShowPage, so the buttons are updated with the new page already in place.
    if (p->PlaymodeController) p->PlaymodeController->RefreshButtons();
}

void PageEntry::SimulateClick() {
    // As a user's click: the toggle group decides whether the state changes.
    if (!MainToggle) return;
    PointerEventData click;
    MainToggle->OnPointerClick(click);
}

void PageEntry::DisableFitter() {
    if (fitter) fitter->SetEnabled(false);
}

// OnClick has two overloads, and the cast registers the one that takes the toggle's value.
// DisableFitter is listed because OnBegin invokes it by name.
void RegisterPageEntryType() {
    using T = PageEntry;
    TypeBuilder<T>("PageEntry")
        .Base<Component>()
        .Field("Title", &T::Title)
        .Field("MainToggle", &T::MainToggle)
        .Field("Toggle", &T::Toggle)
        .Field("fitter", &T::fitter)
        .Field("SetChapterText", &T::SetChapterText)
        .Method("OnClick", static_cast<void (T::*)(bool)>(&T::OnClick))
        .Method("OnToggle", &T::OnToggle)
        .Method("SimulateClick", &T::SimulateClick)
        .Method("DisableFitter", &T::DisableFitter);
}

} // namespace Orvana::UI::EditMode
