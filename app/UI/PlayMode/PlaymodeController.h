#pragma once
// Reads the current module page by page in a content window, skipping pages that are switched
// off (unless IgnoreInactive), and keeps the previous and next buttons usable only while there
// is a page to go to in their direction.
#include "UI/Content/ContentWindowView.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"
#include "Utils/ColorPresetSet.h"

#include <Orvana/Core/Component.h>
#include <Orvana/UI/Selectables.h>

#include <utility>

namespace Orvana::Data::Module {
class ModuleData;
}

namespace Orvana::UI {

class PlaymodeController : public Orvana::Component {
public:
    struct ControllButtonReference : Orvana::Reflected {
        Ref<Orvana::UI::Button> Button;
        Ref<::Utils::ColorPresetSet> ColorPresetSet;
    };

    Ref<Content::ContentWindowView> ContentWindow;
    bool IgnoreInactive = false;
    bool RefreshCurrent = false;
    Ref<::UI::Menu::MenuController> Controller;
    Ref<::UI::Menu::Menu> SwitchContext;
    // A page list that implements PlayMode::IPageListSelection; may be none.
    Ref<Orvana::Component> PageListView;
    bool TurnEditModeTo = false;
    ControllButtonReference PrevPageButton;
    ControllButtonReference NextPageButton;

    void OnForward();
    void OnBack();
    void OnAccept();
    void RefreshButtons();
    void RefreshPageListView();

    int CurrentPageIndex() const { return _currentPageIndex; }
    Orvana::Data::Module::ModuleData* CurrentModule() const { return _currentModule.Get(); }
    // The number of pages this controller would show in the current module.
    int QualifyingPageCount() const;

protected:
    void OnEnable() override;

private:
    bool Qualifies(int index) const;
    void RefreshIndex();
    bool TryGetNextPage(int currentIndex, int& index) const;
    bool TryGetPrevPage(int currentIndex, int& index) const;
    void RefreshButton(ControllButtonReference& reference, bool isVisible);

    int _currentPageIndex = -1;
    Ref<Orvana::Data::Module::ModuleData> _currentModule;
};

void RegisterPlaymodeControllerType();

} // namespace Orvana::UI
