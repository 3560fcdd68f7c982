#include "UI/Content/EquationContentView.h"

#include <Orvana/Core/Serialization.h>
#include <Orvana/Localization/LocalizationManager.h>

namespace Orvana::UI::Content {

void EquationContentView::OnBegin() {
    // The size first: setting the term draws the formula at once.
    if (Text) Text->SetSize(BaseTextSize() * Properties()->FontSize);
    if (Loc) Loc->SetTerm(Properties()->TextTerm);
}

void EquationContentView::OnLocalize() {
    if (!Text || !Loc) return;
    // The label's text has its "{name}" parameters filled and "}}" made "}", which breaks TeX
    // markup: the formula takes the translation as written.
    Text->SetSource(Localization::LocalizationManager::Shared().GetTranslation(Loc->Term()).Text);
}

void RegisterEquationContentViewType() {
    TypeBuilder<EquationContentView>("EquationContentView")
        .Base<Component>()
        .Field("Text", &EquationContentView::Text)
        .Field("Loc", &EquationContentView::Loc)
        .Method("OnLocalize", &EquationContentView::OnLocalize);
}

} // namespace Orvana::UI::Content
