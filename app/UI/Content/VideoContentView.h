#pragma once
// Minimal view: keeps its record. The lesson views replace it with the real widgets.
#include "Data/Content/VideoContent.h"
#include "UI/Content/ContentView.h"

namespace Orvana::UI::Content {

class VideoContentView : public ContentView<Orvana::Data::Content::VideoContent::VideoContentProperties> {
public:
    const std::shared_ptr<Orvana::Data::Content::VideoContent::VideoContentProperties>& Record() const {
        return Properties();
    }
};

void RegisterVideoContentViewType();

} // namespace Orvana::UI::Content
