#include "UI/Content/EquationContentView.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void RegisterEquationContentViewType() {
    TypeBuilder<EquationContentView>("EquationContentView").Base<Component>();
}

} // namespace Orvana::UI::Content
