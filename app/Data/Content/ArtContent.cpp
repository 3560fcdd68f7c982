#include "Data/Content/ArtContent.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Content {

void RegisterArtContentType() {
    TypeBuilder<ArtContent>("ArtContent")
        .Base<ContentComponent>()
        .Field("Text", &ArtContent::Text)
        .Field("ImageReference", &ArtContent::ImageReference);
}

} // namespace Orvana::Data::Content
