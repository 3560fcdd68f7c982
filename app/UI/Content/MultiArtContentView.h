#pragma once
// Minimal view: keeps its record. The lesson views replace it with the real widgets.
#include "Data/Content/MultiArtContent.h"
#include "UI/Content/ContentView.h"

namespace Orvana::UI::Content {

class MultiArtContentView
    : public ContentView<Orvana::Data::Content::MultiArtContent::MultiArtContentProperties> {
public:
    const std::shared_ptr<Orvana::Data::Content::MultiArtContent::MultiArtContentProperties>& Record() const {
        return Properties();
    }
};

void RegisterMultiArtContentViewType();

} // namespace Orvana::UI::Content
