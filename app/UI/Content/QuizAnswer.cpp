/*
 * Shows one answer from its record and later judges it. OnBegin removes what an earlier use left
 * behind: scale, selection and verdict colour. Check then compares the toggle with the record and
 * paints the result.
 */
#include "UI/Content/QuizAnswer.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

using EColorFlag = ::Utils::ColorPresetSet::EColorFlag;

void QuizAnswer::OnBegin() {
    GetSceneObject()->GetTransform().SetLocalScale({1, 1, 1});
    if (Toggle) {
        // Set without notifying, so the reset is not taken for a user's choice.
        Toggle->SetIsOnWithoutNotify(false);
        Toggle->SetGroup(Properties()->Group.Get());
    }
    if (AnswerText) {
        AnswerText->SetText(Properties()->Answer);
        AnswerText->SetFontSize(Properties()->FontSize);
    }
    if (AnswerColorSet) AnswerColorSet->SwitchColorFlag(EColorFlag::Text);
}

bool QuizAnswer::Check() {
    bool on = Toggle && Toggle->IsOn();
    bool correct = Properties() && Properties()->Correct;
    // A correct answer left unselected is not revealed.
    EColorFlag flag = !on ? EColorFlag::Text : correct ? EColorFlag::Good : EColorFlag::Bad;
    if (AnswerColorSet) {
        AnswerColorSet->SwitchColorFlag(flag);
        AnswerColorSet->Adjust();
    }
    // An unselected correct answer returns false here although it keeps the neutral text colour.
    return on == correct;
}

void RegisterQuizAnswerType() {
    TypeBuilder<QuizAnswer>("QuizAnswer")
        .Base<Component>()
        .Field("Toggle", &QuizAnswer::Toggle)
        .Field("AnswerText", &QuizAnswer::AnswerText)
        .Field("AnswerColorSet", &QuizAnswer::AnswerColorSet)
        .Method("Check", &QuizAnswer::Check);
}

} // namespace Orvana::UI::Content
