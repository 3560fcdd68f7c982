#include "Data/Content/EquationContent.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Content {

void RegisterEquationContentType() {
    TypeBuilder<EquationContent>("EquationContent")
        .Base<ContentComponent>()
        .Field("Content", &EquationContent::Content)
        .Field("FontSize", &EquationContent::FontSize);
}

} // namespace Orvana::Data::Content
