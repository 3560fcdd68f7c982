#include "UI/Content/ArtContentView.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void RegisterArtContentViewType() {
    TypeBuilder<ArtContentView>("ArtContentView").Base<Component>();
}

} // namespace Orvana::UI::Content
