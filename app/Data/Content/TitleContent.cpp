#include "Data/Content/TitleContent.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Content {

void RegisterTitleContentType() {
    TypeBuilder<TitleContent>("TitleContent")
        .Base<TextContent>()
        .Field("HasTooltip", &TitleContent::HasTooltip)
        .Field("TooltipContent", &TitleContent::TooltipContent);
}

} // namespace Orvana::Data::Content
