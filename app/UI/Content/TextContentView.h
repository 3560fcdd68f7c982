#pragma once
// Body text and titles. A title's template carries a tooltip button that opens its explanation.
#include "Data/Content/TextContent.h"
#include "UI/Content/ContentView.h"

#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/LocalizedText.h>

namespace Orvana::UI {
class Tooltip;
}

namespace Orvana::UI::Content {

class TextContentView : public ContentView<Orvana::Data::Content::TextContent::TextContentProperties> {
public:
    Ref<Orvana::UI::Text> Text;
    Ref<Orvana::UI::LocalizedText> Loc;
    Ref<Orvana::UI::Tooltip> Tooltip;
    Ref<Orvana::UI::LocalizedText> TooltipLoc;
    Ref<SceneObject> TooltipButton;

protected:
    void OnBegin() override;
    void OnEnd() override;
};

void RegisterTextContentViewType();

} // namespace Orvana::UI::Content
