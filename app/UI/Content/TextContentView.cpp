#include "UI/Content/TextContentView.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void RegisterTextContentViewType() {
    TypeBuilder<TextContentView>("TextContentView").Base<Component>();
}

} // namespace Orvana::UI::Content
