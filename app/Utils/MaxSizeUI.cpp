#include "Utils/MaxSizeUI.h"

#include <Orvana/Core/Serialization.h>

void RegisterMaxSizeUIType() {
    using namespace Orvana;
    TypeBuilder<MaxSizeUI>("MaxSizeUI")
        .Base<Component>()
        .Field("UseMaxWidth", &MaxSizeUI::UseMaxWidth)
        .Field("MaxWidth", &MaxSizeUI::MaxWidth)
        .Field("UseMaxHeight", &MaxSizeUI::UseMaxHeight)
        .Field("MaxHeight", &MaxSizeUI::MaxHeight);
}
