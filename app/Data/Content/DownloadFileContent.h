#pragma once
#include "Data/Content/ContentComponent.h"

#include <memory>
#include <string>

namespace Orvana::Data::Content {

class DownloadFileContent final : public ContentComponent {
public:
    class DownloadFileContentProperties : public ContentProperties {
    public:
        std::string TextTerm;
        std::string UrlTerm;
        float FontSize = 0;
    };

    std::string Text; // term
    std::string Url;  // term: the address of the file
    float FontSize = 1;

    EContentComponent ContentTemplate() const override { return EContentComponent::DownloadFileContent; }
    FactorySystem::IPooledObject* GetObject() override;

protected:
    virtual std::shared_ptr<DownloadFileContentProperties> GetProperties();
};

void RegisterDownloadFileContentType();

} // namespace Orvana::Data::Content
