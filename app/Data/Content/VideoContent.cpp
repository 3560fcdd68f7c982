#include "Data/Content/VideoContent.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Content {

void RegisterVideoContentType() {
    TypeBuilder<VideoContent>("VideoContent").Base<ContentComponent>().Field("Clip", &VideoContent::Clip);
}

} // namespace Orvana::Data::Content
