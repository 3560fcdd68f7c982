#include "UI/Content/ContentComponentFactory.h"

#include "Data/Content/ContentViewSource.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void RegisterContentComponentFactoryType() {
    // Content items find their views through the factory once it can be loaded.
    Data::Content::SetContentViewSource(
        [](Data::Content::EContentComponent kind) { return ContentComponentFactory::GetObject(kind); });
    TypeBuilder<ContentComponentFactory>("ContentComponentFactory")
        .Base<Asset>()
        .Field("templates", &ContentComponentFactory::templates);
}

} // namespace Orvana::UI::Content
