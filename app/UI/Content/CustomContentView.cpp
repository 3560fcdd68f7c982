#include "UI/Content/CustomContentView.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void RegisterCustomContentViewType() {
    TypeBuilder<CustomContentView>("CustomContentView").Base<Component>();
}

} // namespace Orvana::UI::Content
