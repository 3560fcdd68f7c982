#pragma once
// Minimal view: keeps its record. The lesson views replace it with the real widgets.
#include "Data/Content/CustomContent.h"
#include "UI/Content/ContentView.h"

namespace Orvana::UI::Content {

class CustomContentView : public ContentView<Orvana::Data::Content::CustomContent::EmptyProperties> {
public:
    const std::shared_ptr<Orvana::Data::Content::CustomContent::EmptyProperties>& Record() const {
        return Properties();
    }
};

void RegisterCustomContentViewType();

} // namespace Orvana::UI::Content
