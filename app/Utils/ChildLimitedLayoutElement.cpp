#include "Utils/ChildLimitedLayoutElement.h"

#include <Orvana/Core/Serialization.h>
#include <Orvana/UI/Layout.h>

void RegisterChildLimitedLayoutElementType() {
    using namespace Orvana;
    using namespace Orvana::UI;
    TypeBuilder<ChildLimitedLayoutElement>("ChildLimitedLayoutElement").Base<LayoutElement>();
}
