#include "UI/Validation/TextComponentTextProvider.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Validation {

void RegisterTextComponentTextProviderType() {
    TypeBuilder<TextComponentTextProvider>("TextComponentTextProvider")
        .Field("Text", &TextComponentTextProvider::Text);
}

} // namespace Orvana::UI::Validation
