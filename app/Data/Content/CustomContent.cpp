#include "Data/Content/CustomContent.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Content {

void RegisterCustomContentType() {
    TypeBuilder<CustomContent>("CustomContent")
        .Base<ContentComponent>()
        .Field("Template", &CustomContent::Template);
}

} // namespace Orvana::Data::Content
