#pragma once
#include "Data/Content/ContentComponent.h"

#include <memory>
#include <string>

namespace Orvana::Data::Content {

class TextContent : public ContentComponent {
public:
    class TextContentProperties : public ContentProperties {
    public:
        float FontSize = 0;
        std::string TextTerm;
        bool HasTooltip = false;
        std::string TooltipContent; // a term; empty: none
    };

    std::string Content; // term
    float FontSize = 1;

    EContentComponent ContentTemplate() const override { return EContentComponent::TextContent; }
    FactorySystem::IPooledObject* GetObject() override;

protected:
    virtual std::shared_ptr<TextContentProperties> GetProperties();
};

void RegisterTextContentType();

} // namespace Orvana::Data::Content
