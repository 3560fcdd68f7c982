#include "Data/Page/DefaultPageData.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Page {

void RegisterDefaultPageDataType() {
    TypeBuilder<Page::DefaultPageData>("DefaultPageData").Base<Page::PageData>();
}

} // namespace Orvana::Data::Page
