#pragma once
// Simple stand-ins for the reading screens (content window, play-mode controller, module
// preview), registered as "StandIn<name>", that the main scene's catalogues use until they are
// wired to the reading screen's own classes.
// The content window shows a page's title and the terms of its text items; play mode turns
// pages forward and back (buttons or the arrow keys), skipping pages that are off.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/LocalizedText.h>
#include <Orvana/UI/Selectables.h>

#include <vector>

namespace Orvana::Data::Page {
class PageData;
}
namespace Orvana::Data::Module {
class ModuleData;
}

namespace Orvana::UI::EditMode {
class PageListView;
}

namespace Orvana::UI::EditMode::StandIns {

class ContentWindowView : public Component {
public:
    Ref<LocalizedText> Title;
    // Labels for the page's first text items, in layout order; the rest stay empty.
    std::vector<Ref<LocalizedText>> Lines;

    void ShowPage(Data::Page::PageData* data);
    Data::Page::PageData* CurrentPage() const { return _current; }

private:
    Data::Page::PageData* _current = nullptr;
};

class PlaymodeController : public Component {
public:
    Ref<ContentWindowView> ContentWindow;
    Ref<SceneObject> NextPageButton, PrevPageButton;
    Ref<EditMode::PageListView> PageList;
    Ref<Text> PageNumber;

    void OnForward();
    void OnBack();
    void RefreshButtons();
    int CurrentIndex() const { return _currentPageIndex; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool TryGetPage(int from, int step, int& index) const;
    void Show(int index);
    Data::Module::ModuleData* _currentModule = nullptr;
    int _currentPageIndex = -1;
};

class ModulePreviewPopupMenu : public Component {
public:
    Ref<LocalizedText> Title, Description;
    // Shown instead of the open button while the module is switched off for the current group.
    Ref<SceneObject> DisabledNotice;
    Ref<Button> EnterButton;

protected:
    void OnEnable() override;
};

void RegisterLessonStandInTypes();

} // namespace Orvana::UI::EditMode::StandIns
