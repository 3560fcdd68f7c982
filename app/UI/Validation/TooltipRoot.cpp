#include "UI/Validation/TooltipRoot.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI {

void RegisterTooltipRootType() {
    TypeBuilder<TooltipRoot>("TooltipRoot").Base<::Utils::SingletonBase>();
}

} // namespace Orvana::UI
