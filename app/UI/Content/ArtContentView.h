#pragma once
// Minimal view: keeps its record. The lesson views replace it with the real widgets.
#include "Data/Content/ArtContent.h"
#include "UI/Content/ContentView.h"

namespace Orvana::UI::Content {

class ArtContentView : public ContentView<Orvana::Data::Content::ArtContent::ArtContentProperties> {
public:
    const std::shared_ptr<Orvana::Data::Content::ArtContent::ArtContentProperties>& Record() const {
        return Properties();
    }
};

void RegisterArtContentViewType();

} // namespace Orvana::UI::Content
