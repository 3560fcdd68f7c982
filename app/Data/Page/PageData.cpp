#include "Data/Page/PageData.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Page {

void RegisterPageDataType() {
    TypeBuilder<Page::PageData>("PageData")
        .Base<Asset>()
        .Field("Title", &Page::PageData::Title)
        .Field("EntryTemplate", &Page::PageData::EntryTemplate)
        .Field("Layout", &Page::PageData::Layout);
}

} // namespace Orvana::Data::Page
