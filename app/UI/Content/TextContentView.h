#pragma once
// Minimal view: keeps its record. The lesson views replace it with the real widgets.
#include "Data/Content/TextContent.h"
#include "UI/Content/ContentView.h"

namespace Orvana::UI::Content {

class TextContentView : public ContentView<Orvana::Data::Content::TextContent::TextContentProperties> {
public:
    const std::shared_ptr<Orvana::Data::Content::TextContent::TextContentProperties>& Record() const {
        return Properties();
    }
};

void RegisterTextContentViewType();

} // namespace Orvana::UI::Content
