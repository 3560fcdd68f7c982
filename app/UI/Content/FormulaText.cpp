#include "UI/Content/FormulaText.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void FormulaText::SetSource(const std::string& source) {
    _source = source;
    if (Fallback) {
        Fallback->SetRichText(false); // braces and backslashes are markup of their own
        Fallback->SetText(source);
    }
}

void FormulaText::SetSize(float size) {
    _size = size;
    if (Fallback) Fallback->SetFontSize(size);
}

void RegisterFormulaTextType() {
    TypeBuilder<FormulaText>("FormulaText").Base<Component>().Field("Fallback", &FormulaText::Fallback);
}

} // namespace Orvana::UI::Content
