/*
 * Rebuilds the list of page entries each time the component is enabled: old entries are ended, the
 * current module's pages are walked in order, and a pooled entry is fetched for a page and started
 * with a record of what it needs. The entries are kept in pool, which both selection methods read,
 * so those do nothing until OnEnable has filled it.
 */
#include "UI/EditMode/PageListView.h"

#include "Data/Module/ModuleData.h"
#include "Data/Page/PageData.h"
#include "FactorySystem/MarshallFactory.h"
#include "Systems/Data/IDataSystem.h"
#include "UI/Accounts/AccountsHelpers.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::EditMode {

void PageListView::OnEnable() {
    if (Group) Group->SetAllTogglesOff(true);
    for (auto& entry : pool) {
        if (!entry) continue;
        // Old entries are ended and leave the toggle group before pool is emptied. This runs even
        // without a module, which then leaves the list empty.
        entry->End();
        if (entry->MainToggle) entry->MainToggle->SetGroup(nullptr);
    }
    pool.clear();
    auto* data = Accounts::Data();
    Data::Module::ModuleData* module = data ? data->CurrentModule() : nullptr;
    if (module)
        for (const auto& page : module->Pages) {
            if (!page) continue;
            PageEntry* entry = nullptr;
            // A page's own template wins. If it does not yield a PageEntry, the cast gives null
            // and the page is skipped with a warning; DefaultTemplate is not tried.
            if (page->EntryTemplate)
                entry = dynamic_cast<PageEntry*>(
                    FactorySystem::MarshallFactory::GetPooledObject(page->EntryTemplate));
            else if (DefaultTemplate)
                entry = FactorySystem::MarshallFactory::GetPooledObject(DefaultTemplate.Get());
            if (!entry) {
                Log::Warning("Page list: no entry for page " + page->Title);
                continue;
            }
            entry->GetSceneObject()->SetParent(Root ? Root.Get() : GetSceneObject());
            // Moving each new entry to the end makes the sibling order follow the page order.
            entry->GetSceneObject()->SetAsLastSibling();
            auto record = std::make_shared<PageViewProperties>();
            record->TitleTerm = page->Title;
            record->Page = page.Get();
            record->ContentReference = ContentWindow;
            record->Group = Group;
            record->PlaymodeController = Controls;
            entry->Begin(std::move(record));
            pool.emplace_back(entry);
        }
    ActivateFirstEntry();
    // The string has to match the method name registered at the bottom.
    Invoke("ActivateFirstEntry", 0.2f);
}

void PageListView::ActivateFirstEntry() {
    if (!pool.empty() && pool.front()) pool.front()->SimulateClick();
}

void PageListView::SetToggleAtIndex(int index) {
    // With three entries, 0 to 2 are accepted; other indices and empty slots are ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= pool.size() || !pool[static_cast<std::size_t>(index)])
        return;
    if (Group) Group->SetAllTogglesOff(false);
    if (auto& toggle = pool[static_cast<std::size_t>(index)]->MainToggle) toggle->SetIsOn(true);
}

void RegisterPageListViewType() {
    using T = PageListView;
    TypeBuilder<T>("PageListView")
        .Base<Component>()
        .Field("ContentWindow", &T::ContentWindow)
        .Field("Group", &T::Group)
        .Field("Controls", &T::Controls)
        .Field("DefaultTemplate", &T::DefaultTemplate)
        .Field("Root", &T::Root)
        .Method("ActivateFirstEntry", &T::ActivateFirstEntry);
}

} // namespace Orvana::UI::EditMode
