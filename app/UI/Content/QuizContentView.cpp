#include "UI/Content/QuizContentView.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void RegisterQuizContentViewType() {
    TypeBuilder<QuizContentView>("QuizContentView").Base<Component>();
}

} // namespace Orvana::UI::Content
