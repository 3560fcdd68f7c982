/*
 * Lets a module be previewed and read page by page. The controller searches the current module for
 * the nearest enabled page, hands it to the content window, selects the same index in the page
 * list and then refreshes its buttons. The content window's current page is the shared state:
 * RefreshButtons reads it back, so a page opened by other means becomes the controller's position.
 * The preview popup works on its own and reads the module when enabled.
 */
#include "UI/EditMode/StandIns/LessonStandIns.h"

#include "Data/Content/TextContent.h"
#include "Data/Module/ModuleData.h"
#include "Data/Page/PageData.h"
#include "Systems/Data/IDataSystem.h"
#include "UI/Accounts/AccountsHelpers.h"
#include "UI/EditMode/PageListView.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>
#include <Orvana/UI/EventSystem.h>

namespace Orvana::UI::EditMode::StandIns {

// Null is accepted: it clears the title and blanks the labels.
void ContentWindowView::ShowPage(Data::Page::PageData* data) {
    _current = data;
    if (Title) Title->SetTerm(data ? data->Title : std::string());
    std::size_t line = 0;
    if (data)
        for (const auto& item : data->Layout) {
            // Items beyond the number of labels are dropped. An item that is not text uses up no
            // label, so text, picture, text fills labels 0 and 1.
            if (line >= Lines.size()) break;
            if (auto* text = dynamic_cast<const Data::Content::TextContent*>(item.get()))
                if (Lines[line]) Lines[line++]->SetTerm(text->Content);
        }
    // Labels left over from a longer page are blanked, or the previous page's text would stay
    // visible.
    for (; line < Lines.size(); ++line)
        if (Lines[line]) {
            Lines[line]->SetTerm("");
            if (auto* text = Lines[line]->GetSceneObject()->GetComponent<Text>()) text->SetText("");
        }
}

void PlaymodeController::OnEnable() {
    auto* data = Accounts::Data();
    _currentModule = data ? data->CurrentModule() : nullptr;
    _currentPageIndex = -1;
    int first = -1;
    // Starting at -1 with step 1 makes index 0 the first candidate. If no page is enabled nothing
    // is shown and the index stays -1.
    if (TryGetPage(-1, 1, first)) Show(first);
    RefreshButtons();
}

void PlaymodeController::Update() {
    if (EventSystem::GetKeyDown(Platform::EKey::Right)) OnForward();
    if (EventSystem::GetKeyDown(Platform::EKey::Left)) OnBack();
}

// Looks for the nearest enabled page after from in the direction of step, not counting from
// itself. With pages on, off, on, a search from 0 forward gives 2 and one from 2 backward gives 0.
// When it returns false, index is left untouched.
bool PlaymodeController::TryGetPage(int from, int step, int& index) const {
    if (!_currentModule) return false;
    const int count = static_cast<int>(_currentModule->Pages.size());
    for (int i = from + step; i >= 0 && i < count; i += step) {
        const auto& page = _currentModule->Pages[static_cast<std::size_t>(i)];
        if (page && page->IsEnabled()) {
            index = i;
            return true;
        }
    }
    return false;
}

// Needs a loaded module and a valid index, since neither is checked here; the callers pass an
// index that TryGetPage has just found.
void PlaymodeController::Show(int index) {
    _currentPageIndex = index;
    if (ContentWindow) ContentWindow->ShowPage(_currentModule->Pages[static_cast<std::size_t>(index)].Get());
    if (PageList) PageList->SetToggleAtIndex(index);
}

void PlaymodeController::OnForward() {
    int next = -1;
    if (TryGetPage(_currentPageIndex, 1, next)) Show(next);
    RefreshButtons();
}

void PlaymodeController::OnBack() {
    int previous = -1;
    if (TryGetPage(_currentPageIndex, -1, previous)) Show(previous);
    RefreshButtons();
}

// Must run after Show, because the buttons and the page number depend on the new index.
void PlaymodeController::RefreshButtons() {
    // A page chosen in the page list moves the index to it.
    if (ContentWindow && _currentModule)
        for (std::size_t i = 0; i < _currentModule->Pages.size(); ++i)
            if (_currentModule->Pages[i].Get() == ContentWindow->CurrentPage())
                _currentPageIndex = static_cast<int>(i);
    // Just the yes or no answer matters here, so the found index is discarded.
    int ignored = -1;
    if (NextPageButton) NextPageButton->SetActive(TryGetPage(_currentPageIndex, 1, ignored));
    if (PrevPageButton) PrevPageButton->SetActive(TryGetPage(_currentPageIndex, -1, ignored));
    // The number is one-based: index 2 of 5 pages reads "3 / 5". The total includes disabled
    // pages, so the first number can jump while paging.
    if (PageNumber && _currentModule)
        PageNumber->SetText(_currentPageIndex < 0 ? std::string()
                                                  : std::to_string(_currentPageIndex + 1) + " / " +
                                                        std::to_string(_currentModule->Pages.size()));
}

void ModulePreviewPopupMenu::OnEnable() {
    auto* data = Accounts::Data();
    Data::Module::ModuleData* module = data ? data->CurrentModule() : nullptr;
    if (Title) Title->SetTerm(module ? module->Title : std::string());
    if (Description) Description->SetTerm(module ? module->Description : std::string());
    // Having no module counts as switched off: the notice appears and the enter button is hidden.
    const bool on = module && module->IsEnabled;
    if (DisabledNotice) DisabledNotice->SetActive(!on);
    if (EnterButton) EnterButton->GetSceneObject()->SetActive(on);
}

void RegisterLessonStandInTypes() {
    TypeBuilder<ContentWindowView>("StandInContentWindowView")
        .Base<Component>()
        .Field("Title", &ContentWindowView::Title)
        .Field("Lines", &ContentWindowView::Lines);
    TypeBuilder<PlaymodeController>("StandInPlaymodeController")
        .Base<Component>()
        .Field("ContentWindow", &PlaymodeController::ContentWindow)
        .Field("NextPageButton", &PlaymodeController::NextPageButton)
        .Field("PrevPageButton", &PlaymodeController::PrevPageButton)
        .Field("PageList", &PlaymodeController::PageList)
        .Field("PageNumber", &PlaymodeController::PageNumber)
        .Method("OnForward", &PlaymodeController::OnForward)
        .Method("OnBack", &PlaymodeController::OnBack);
    TypeBuilder<ModulePreviewPopupMenu>("StandInModulePreviewPopupMenu")
        .Base<Component>()
        .Field("Title", &ModulePreviewPopupMenu::Title)
        .Field("Description", &ModulePreviewPopupMenu::Description)
        .Field("DisabledNotice", &ModulePreviewPopupMenu::DisabledNotice)
        .Field("EnterButton", &ModulePreviewPopupMenu::EnterButton);
}

} // namespace Orvana::UI::EditMode::StandIns
