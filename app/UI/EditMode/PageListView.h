#pragma once
// The page list beside the content window: one entry per page of the current module, in page
// order (hidden pages included), rebuilt whenever its screen is shown. The first page is
// selected on opening; play mode keeps the selection on the page it shows.
#include "UI/EditMode/PageEntry.h"
#include "UI/PlayMode/IPageListSelection.h"

#include <Orvana/Core/Component.h>
#include <Orvana/UI/Selectables.h>

#include <vector>

namespace Orvana::UI::EditMode {

class PageListView : public Component, public PlayMode::IPageListSelection {
public:
    Ref<Content::ContentWindowView> ContentWindow;
    Ref<ToggleGroup> Group;
    Ref<UI::PlaymodeController> Controls;
    // The entry look for pages that do not name their own.
    Ref<PageEntry> DefaultTemplate;
    // Where entries go; this object when unset.
    Ref<SceneObject> Root;

    void ActivateFirstEntry();
    void SetToggleAtIndex(int index);
    void SelectEntry(int index) override { SetToggleAtIndex(index); }
    const std::vector<Ref<PageEntry>>& Entries() const { return pool; }

protected:
    void OnEnable() override;

private:
    std::vector<Ref<PageEntry>> pool;
};

void RegisterPageListViewType();

} // namespace Orvana::UI::EditMode
