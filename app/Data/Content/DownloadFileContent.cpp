#include "Data/Content/DownloadFileContent.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Content {

void RegisterDownloadFileContentType() {
    TypeBuilder<DownloadFileContent>("DownloadFileContent")
        .Base<ContentComponent>()
        .Field("Text", &DownloadFileContent::Text)
        .Field("Url", &DownloadFileContent::Url)
        .Field("FontSize", &DownloadFileContent::FontSize);
}

} // namespace Orvana::Data::Content
