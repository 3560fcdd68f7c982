/*
 * Shows a localised text at the record's size, with a tooltip button only for records that have a
 * tooltip.
 */
#include "UI/Content/TextContentView.h"

#include "UI/Validation/Tooltip.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void TextContentView::OnBegin() {
    const auto& record = Properties();
    if (Loc) Loc->SetTerm(record->TextTerm);
    // The record's size is a factor: a base of 20 and a factor of 1.5 give 30.
    if (Text) Text->SetFontSize(BaseTextSize() * record->FontSize);
    if (record->HasTooltip) {
        if (TooltipButton) TooltipButton->SetActive(true);
        if (TooltipLoc) TooltipLoc->SetTerm(record->TooltipContent);
    } else if (TooltipButton) {
        // A reused view may still show the button from an earlier record.
        TooltipButton->SetActive(false);
    }
}

void TextContentView::OnEnd() {
    // A tooltip left open goes with its page.
    if (Properties() && Properties()->HasTooltip && Tooltip) {
        Tooltip->ClearOverride();
        Tooltip->Show(false);
    }
}

void RegisterTextContentViewType() {
    TypeBuilder<TextContentView>("TextContentView")
        .Base<Component>()
        .Field("Text", &TextContentView::Text)
        .Field("Loc", &TextContentView::Loc)
        .Field("Tooltip", &TextContentView::Tooltip)
        .Field("TooltipLoc", &TextContentView::TooltipLoc)
        .Field("TooltipButton", &TextContentView::TooltipButton);
}

} // namespace Orvana::UI::Content
