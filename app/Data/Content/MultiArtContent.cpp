#include "Data/Content/MultiArtContent.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Content {

void RegisterMultiArtContentType() {
    TypeBuilder<MultiArtContent::AssetRefTextTuple>("AssetRefTextTuple")
        .Field("Art", &MultiArtContent::AssetRefTextTuple::Art)
        .Field("TextTerm", &MultiArtContent::AssetRefTextTuple::TextTerm);
    TypeBuilder<MultiArtContent>("MultiArtContent")
        .Base<ContentComponent>()
        .Field("References", &MultiArtContent::References)
        .Field("Text", &MultiArtContent::Text);
}

} // namespace Orvana::Data::Content
