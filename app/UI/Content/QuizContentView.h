#pragma once
// Minimal view: keeps its record. The lesson views replace it with the real widgets.
#include "Data/Content/QuizContent.h"
#include "UI/Content/ContentView.h"

namespace Orvana::UI::Content {

class QuizContentView : public ContentView<Orvana::Data::Content::QuizContent::QuizContentProperties> {
public:
    const std::shared_ptr<Orvana::Data::Content::QuizContent::QuizContentProperties>& Record() const {
        return Properties();
    }
};

void RegisterQuizContentViewType();

} // namespace Orvana::UI::Content
