#include "UI/PlayMode/PlaymodeController.h"

#include "Data/Module/ModuleData.h"
#include "Data/Page/PageData.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "UI/EditMode/EditModeSwitch.h"
#include "UI/PlayMode/IPageListSelection.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI {

void PlaymodeController::OnEnable() {
    _currentModule.Reset();
    if (auto* systems = Systems::AppSystems::Instance(); systems && systems->DataSystem)
        _currentModule = systems->DataSystem->CurrentModule();
    _currentPageIndex = -1;
    OnForward();
}

bool PlaymodeController::Qualifies(int index) const {
    auto* module = _currentModule.Get();
    if (!module || index < 0 || index >= static_cast<int>(module->Pages.size())) return false;
    auto* page = module->Pages[index].Get();
    return page && (IgnoreInactive || page->IsEnabled());
}

int PlaymodeController::QualifyingPageCount() const {
    auto* module = _currentModule.Get();
    if (!module) return 0;
    int n = 0;
    for (int i = 0; i < static_cast<int>(module->Pages.size()); ++i)
        n += Qualifies(i) ? 1 : 0;
    return n;
}

bool PlaymodeController::TryGetNextPage(int currentIndex, int& index) const {
    auto* module = _currentModule.Get();
    if (!module) return false;
    for (int i = currentIndex + 1; i < static_cast<int>(module->Pages.size()); ++i)
        if (Qualifies(i)) {
            index = i;
            return true;
        }
    return false;
}

bool PlaymodeController::TryGetPrevPage(int currentIndex, int& index) const {
    for (int i = currentIndex - 1; i >= 0; --i)
        if (Qualifies(i)) {
            index = i;
            return true;
        }
    return false;
}

void PlaymodeController::RefreshIndex() {
    _currentPageIndex = -1;
    auto* module = _currentModule.Get();
    if (!module || !ContentWindow) return;
    auto* shown = ContentWindow->CurrentPage();
    for (int i = 0; i < static_cast<int>(module->Pages.size()); ++i)
        if (shown && module->Pages[i].Get() == shown) {
            _currentPageIndex = i;
            return;
        }
}

void PlaymodeController::OnForward() {
    EditMode::EditModeSwitch::IsEditMode = TurnEditModeTo;
    if (RefreshCurrent) RefreshIndex();
    int index = -1;
    if (TryGetNextPage(_currentPageIndex, index)) {
        _currentPageIndex = index;
        if (ContentWindow) ContentWindow->ShowPage(_currentModule->Pages[index].Get());
        RefreshPageListView();
    }
    RefreshButtons();
}

void PlaymodeController::OnBack() {
    if (RefreshCurrent) RefreshIndex();
    int index = -1;
    if (TryGetPrevPage(_currentPageIndex, index)) {
        _currentPageIndex = index;
        if (ContentWindow) ContentWindow->ShowPage(_currentModule->Pages[index].Get());
        RefreshPageListView();
    }
    RefreshButtons();
}

void PlaymodeController::OnAccept() {
    if (Controller) Controller->SwitchTo(SwitchContext.Get(), false);
}

void PlaymodeController::RefreshPageListView() {
    if (auto* list = dynamic_cast<PlayMode::IPageListSelection*>(PageListView.Get()))
        list->SelectEntry(_currentPageIndex);
}

void PlaymodeController::RefreshButtons() {
    RefreshIndex();
    int index = -1;
    RefreshButton(NextPageButton, TryGetNextPage(_currentPageIndex, index));
    RefreshButton(PrevPageButton, TryGetPrevPage(_currentPageIndex, index));
}

void PlaymodeController::RefreshButton(ControllButtonReference& reference, bool isVisible) {
    if (reference.Button) reference.Button->SetInteractable(isVisible);
    if (reference.ColorPresetSet) {
        reference.ColorPresetSet->Alpha = isVisible ? 1.0f : 0.333f;
        reference.ColorPresetSet->Adjust();
    }
}

void RegisterPlaymodeControllerType() {
    using R = PlaymodeController::ControllButtonReference;
    TypeBuilder<R>("ControllButtonReference")
        .Field("Button", &R::Button)
        .Field("ColorPresetSet", &R::ColorPresetSet);
    TypeBuilder<PlaymodeController>("PlaymodeController")
        .Base<Component>()
        .Field("ContentWindow", &PlaymodeController::ContentWindow)
        .Field("IgnoreInactive", &PlaymodeController::IgnoreInactive)
        .Field("RefreshCurrent", &PlaymodeController::RefreshCurrent)
        .Field("Controller", &PlaymodeController::Controller)
        .Field("SwitchContext", &PlaymodeController::SwitchContext)
        .Field("PageListView", &PlaymodeController::PageListView)
        .Field("TurnEditModeTo", &PlaymodeController::TurnEditModeTo)
        .Field("PrevPageButton", &PlaymodeController::PrevPageButton)
        .Field("NextPageButton", &PlaymodeController::NextPageButton)
        .Method("OnForward", &PlaymodeController::OnForward)
        .Method("OnBack", &PlaymodeController::OnBack)
        .Method("OnAccept", &PlaymodeController::OnAccept)
        .Method("RefreshButtons", &PlaymodeController::RefreshButtons);
}

} // namespace Orvana::UI
