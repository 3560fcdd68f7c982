#pragma once
// A formula: its term's translation holds the source, drawn again whenever the language changes.
#include "Data/Content/EquationContent.h"
#include "UI/Content/ContentView.h"
#include "UI/Content/FormulaText.h"

#include <Orvana/UI/LocalizedText.h>

namespace Orvana::UI::Content {

class EquationContentView
    : public ContentView<Orvana::Data::Content::EquationContent::EquationContentProperties> {
public:
    Ref<FormulaText> Text;
    Ref<Orvana::UI::LocalizedText> Loc;

    // Bound to Loc's localisation event.
    void OnLocalize();

protected:
    void OnBegin() override;
};

void RegisterEquationContentViewType();

} // namespace Orvana::UI::Content
