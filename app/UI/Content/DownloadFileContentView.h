#pragma once
// Minimal view: keeps its record. The lesson views replace it with the real widgets.
#include "Data/Content/DownloadFileContent.h"
#include "UI/Content/ContentView.h"

namespace Orvana::UI::Content {

class DownloadFileContentView
    : public ContentView<Orvana::Data::Content::DownloadFileContent::DownloadFileContentProperties> {
public:
    const std::shared_ptr<Orvana::Data::Content::DownloadFileContent::DownloadFileContentProperties>&
    Record() const {
        return Properties();
    }
};

void RegisterDownloadFileContentViewType();

} // namespace Orvana::UI::Content
