#pragma once
// One question of a quiz with its answers, drawn from the answer template's pool.
#include "UI/Content/QuizAnswer.h"
#include "UI/Content/QuizQuestionProperties.h"
#include "Utils/PooledObject.h"

#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/Layout.h>
#include <Orvana/UI/Selectables.h>

#include <optional>
#include <vector>

namespace Orvana::UI::Content {

class QuizQuestion : public Utils::PooledObject<QuizQuestionProperties> {
public:
    Ref<QuizAnswer> Template;
    Ref<Orvana::UI::Text> QuestionText;
    Ref<Orvana::UI::ToggleGroup> Group;
    Ref<Orvana::UI::ContentSizeFitter> fitter;

    void AddAnswer(const std::string& answer, bool correct, bool random);
    void RandomizeAnswers();
    // Every answer is checked (and painted); right when all of them are.
    bool Check();
    void DisableAll();
    void DisableFitter();

    const std::vector<Ref<QuizAnswer>>& Answers() const;
    const std::shared_ptr<QuizQuestionProperties>& Record() const { return Properties(); }

protected:
    void OnBegin() override;
    void OnEnd() override { DisableAll(); }

private:
    std::optional<std::vector<Ref<QuizAnswer>>> answers;
};

void RegisterQuizQuestionType();

} // namespace Orvana::UI::Content
