#include "Data/Page/HiddenPageData.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Page {

void RegisterHiddenPageDataType() {
    TypeBuilder<Page::HiddenPageData>("HiddenPageData").Base<Page::PageData>();
}

} // namespace Orvana::Data::Page
