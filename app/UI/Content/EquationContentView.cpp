#include "UI/Content/EquationContentView.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void EquationContentView::OnBegin() {
    // The size first: setting the term draws the formula at once.
    if (Text) Text->SetSize(BaseTextSize() * Properties()->FontSize);
    if (Loc) Loc->SetTerm(Properties()->TextTerm);
}

void EquationContentView::OnLocalize() {
    if (Text && Loc) Text->SetSource(Loc->Translation());
}

void RegisterEquationContentViewType() {
    TypeBuilder<EquationContentView>("EquationContentView")
        .Base<Component>()
        .Field("Text", &EquationContentView::Text)
        .Field("Loc", &EquationContentView::Loc)
        .Method("OnLocalize", &EquationContentView::OnLocalize);
}

} // namespace Orvana::UI::Content
