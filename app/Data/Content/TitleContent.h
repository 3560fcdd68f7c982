#pragma once
// A text item shown by the title template, with an explanatory tooltip.
#include "Data/Content/TextContent.h"

namespace Orvana::Data::Content {

class TitleContent final : public TextContent {
public:
    bool HasTooltip = false;
    std::string TooltipContent; // term

    EContentComponent ContentTemplate() const override { return EContentComponent::TitleContent; }

protected:
    std::shared_ptr<TextContentProperties> GetProperties() override;
};

void RegisterTitleContentType();

} // namespace Orvana::Data::Content
