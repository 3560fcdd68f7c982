#pragma once
// One page of the page list: selecting it shows the page in the content window; its optional
// hide toggle switches the page on or off through the edit mode system, and its optional title
// styling follows the page's state through every reload of the flags.
#include "FactorySystem/IPooledObjectProperties.h"
#include "UI/Content/ContentWindowView.h"
#include "UI/EditMode/SetChapterTextProperties.h"
#include "UI/PlayMode/PlaymodeController.h"
#include "Utils/PooledObject.h"

#include <Orvana/UI/Layout.h>
#include <Orvana/UI/LocalizedText.h>
#include <Orvana/UI/Selectables.h>

#include <string>

namespace Orvana::Data::Page {
class PageData;
}

namespace Orvana::UI::EditMode {

struct PageViewProperties : FactorySystem::IPooledObjectProperties {
    std::string TitleTerm;
    Data::Page::PageData* Page = nullptr;
    Ref<ToggleGroup> Group;
    Ref<Content::ContentWindowView> ContentReference;
    Ref<UI::PlaymodeController> PlaymodeController;
};

class PageEntry : public ::Utils::PooledObject<PageViewProperties> {
public:
    using PageViewProperties = EditMode::PageViewProperties;

    Ref<LocalizedText> Title;
    Ref<UI::Toggle> MainToggle;
    Ref<UI::Toggle> Toggle;
    Ref<ContentSizeFitter> fitter;
    Ref<SetChapterTextProperties> SetChapterText;

    void OnClick(bool value);
    void OnClick();
    void OnToggle(bool value);
    void SimulateClick();
    void OnChange();
    void DisableFitter();

    Data::Page::PageData* Page() const { return Properties() ? Properties()->Page : nullptr; }

protected:
    void OnBegin() override;
    void OnEnd() override;

private:
    bool _subscribed = false;
};

void RegisterPageEntryType();

} // namespace Orvana::UI::EditMode
