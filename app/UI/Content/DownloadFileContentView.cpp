#include "UI/Content/DownloadFileContentView.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void RegisterDownloadFileContentViewType() {
    TypeBuilder<DownloadFileContentView>("DownloadFileContentView").Base<Component>();
}

} // namespace Orvana::UI::Content
