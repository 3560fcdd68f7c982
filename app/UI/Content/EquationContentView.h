#pragma once
// Minimal view: keeps its record. The lesson views replace it with the real widgets.
#include "Data/Content/EquationContent.h"
#include "UI/Content/ContentView.h"

namespace Orvana::UI::Content {

class EquationContentView
    : public ContentView<Orvana::Data::Content::EquationContent::EquationContentProperties> {
public:
    const std::shared_ptr<Orvana::Data::Content::EquationContent::EquationContentProperties>& Record() const {
        return Properties();
    }
};

void RegisterEquationContentViewType();

} // namespace Orvana::UI::Content
