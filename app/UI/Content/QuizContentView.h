#pragma once
// A quiz built from one localised text: "#" lines are questions, "+" lines right answers and
// "-" lines wrong ones. The check button marks every answer and shows the verdict.
#include "Data/Content/QuizContent.h"
#include "UI/Content/ContentView.h"
#include "UI/Content/QuizQuestion.h"

#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/LocalizedText.h>

#include <string>
#include <vector>

namespace Orvana::UI::Content {

class QuizContentView : public ContentView<Orvana::Data::Content::QuizContent::QuizContentProperties> {
public:
    Ref<QuizQuestion> Template;
    Ref<SceneObject> Bottom;
    std::string WrongTerm;
    std::string CorrectTerm;
    Ref<Orvana::UI::LocalizedText> ResponseLoc;
    Ref<Orvana::UI::Text> ResponseText;
    Ref<SceneObject> AnswerButton;
    Ref<Orvana::UI::LocalizedText> AnswerTooltip;

    // Bound to the check button.
    void Check();
    void DisableAll();
    void RefreshView();
    const std::vector<Ref<QuizQuestion>>& Questions() const { return _questions; }

protected:
    void OnBegin() override { RefreshView(); }

private:
    std::vector<Ref<QuizQuestion>> _questions;
};

void RegisterQuizContentViewType();

} // namespace Orvana::UI::Content
