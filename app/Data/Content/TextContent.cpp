#include "Data/Content/TextContent.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Content {

void RegisterTextContentType() {
    TypeBuilder<TextContent>("TextContent")
        .Base<ContentComponent>()
        .Field("Content", &TextContent::Content)
        .Field("FontSize", &TextContent::FontSize);
}

} // namespace Orvana::Data::Content
