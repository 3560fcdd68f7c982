#pragma once
// A link to a file: each language's address is the translation of the item's address term, and
// the system's handler opens it.
#include "Data/Content/DownloadFileContent.h"
#include "UI/Content/ContentView.h"

#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/LocalizedText.h>

#include <filesystem>
#include <string>

namespace Orvana::UI::Content {

class DownloadFileContentView
    : public ContentView<Orvana::Data::Content::DownloadFileContent::DownloadFileContentProperties> {
public:
    Ref<Orvana::UI::Text> Text;
    Ref<Orvana::UI::LocalizedText> Loc;

    // Bound to the view's button.
    void OnDownload();
    // The address OnDownload opens: the current language's translation of the address term;
    // a path relative to the content folder becomes a file address of the shipped file.
    std::string Address() const;

protected:
    void OnBegin() override;

private:
    // The address, and the file when it names a shipped one.
    std::string Resolve(std::filesystem::path& shippedFile) const;
};

void RegisterDownloadFileContentViewType();

} // namespace Orvana::UI::Content
