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
    std::filesystem::path shipped;
    return Resolve(shipped);
}

std::string DownloadFileContentView::Resolve(std::filesystem::path& shippedFile) const {
    shippedFile.clear();
    if (!Properties()) return {};
    std::string address;
    if (!Localization::LocalizationManager::Shared().TryGetTranslation(Properties()->UrlTerm, address))
        return {};
    if (address.empty()) return {};
    if (address.find("://") != std::string::npos || address.rfind("mailto:", 0) == 0) {
        // Web addresses only: another scheme (file://, a program's own) could start anything.
        if (Platform::UrlOpener::IsAllowedAddress(address)) return address;
        Log::Warning("The address \"" + address + "\" of a file item is not a web address; it is not opened");
        return {};
    }
    // A shipped file: only inside the content folder, never a path that climbs out of it.
    std::error_code ec;
    auto root = std::filesystem::weakly_canonical(Resources::ContentRoot(), ec);
    auto file = std::filesystem::weakly_canonical(root / address, ec);
    auto rel = file.lexically_relative(root);
    if (ec || rel.empty() || *rel.begin() == ".." || !std::filesystem::is_regular_file(file, ec)) {
        Log::Warning("The file \"" + address + "\" is not a file of the content folder");
        return {};
    }
    shippedFile = file;
    return "file://" + file.string();
}

void DownloadFileContentView::OnDownload() {
    std::filesystem::path shipped;
    std::string address = Resolve(shipped);
    if (address.empty()) return;
    if (!shipped.empty())
        Platform::UrlOpener::OpenFile(shipped);
    else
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
