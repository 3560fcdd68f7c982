#include "UI/Content/DownloadFileContentView.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>
#include <Orvana/Core/Serialization.h>
#include <Orvana/Localization/LocalizationManager.h>
#include <Orvana/Platform/UrlOpener.h>

#include <filesystem>

namespace Orvana::UI::Content {

void DownloadFileContentView::OnBegin() {
    if (Loc) Loc->SetTerm(Properties()->TextTerm);
    if (Text) Text->SetFontSize(BaseTextSize() * Properties()->FontSize);
}

std::string DownloadFileContentView::Address() const {
    if (!Properties()) return {};
    std::string address;
    if (!Localization::LocalizationManager::Shared().TryGetTranslation(Properties()->UrlTerm, address))
        return {};
    if (address.empty() || address.find("://") != std::string::npos || address.rfind("mailto:", 0) == 0)
        return address;
    // A shipped file: only inside the content folder, never a path that climbs out of it.
    std::error_code ec;
    auto root = std::filesystem::weakly_canonical(Resources::ContentRoot(), ec);
    auto file = std::filesystem::weakly_canonical(root / address, ec);
    auto rel = file.lexically_relative(root);
    if (ec || rel.empty() || *rel.begin() == ".." || !std::filesystem::is_regular_file(file, ec)) {
        Log::Warning("The file \"" + address + "\" is not a file of the content folder");
        return {};
    }
    return "file://" + file.string();
}

void DownloadFileContentView::OnDownload() {
    std::string address = Address();
    if (address.empty()) return;
    if (address.rfind("file://", 0) == 0) {
        Platform::UrlOpener::OpenFile(address.substr(7));
        return;
    }
    Platform::UrlOpener::OpenURL(address);
}

void RegisterDownloadFileContentViewType() {
    TypeBuilder<DownloadFileContentView>("DownloadFileContentView")
        .Base<Component>()
        .Field("Text", &DownloadFileContentView::Text)
        .Field("Loc", &DownloadFileContentView::Loc)
        .Method("OnDownload", &DownloadFileContentView::OnDownload);
}

} // namespace Orvana::UI::Content
