#include "UI/Content/MultiArtContentView.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void RegisterMultiArtContentViewType() {
    TypeBuilder<MultiArtContentView>("MultiArtContentView").Base<Component>();
}

} // namespace Orvana::UI::Content
