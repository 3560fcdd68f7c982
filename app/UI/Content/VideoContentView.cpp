#include "UI/Content/VideoContentView.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void RegisterVideoContentViewType() {
    TypeBuilder<VideoContentView>("VideoContentView").Base<Component>();
}

} // namespace Orvana::UI::Content
