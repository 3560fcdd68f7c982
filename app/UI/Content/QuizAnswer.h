#pragma once
// One selectable answer of a quiz question; checking it paints it right or wrong.
#include "UI/Content/QuizAnswerProperties.h"
#include "Utils/ColorPresetSet.h"
#include "Utils/PooledObject.h"

#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/Selectables.h>

namespace Orvana::UI::Content {

class QuizAnswer : public Utils::PooledObject<QuizAnswerProperties> {
public:
    Ref<Orvana::UI::Toggle> Toggle;
    Ref<Orvana::UI::Text> AnswerText;
    Ref<::Utils::ColorPresetSet> AnswerColorSet;

    // Right when selected exactly if correct; a selected answer is painted good or bad.
    bool Check();
    const std::shared_ptr<QuizAnswerProperties>& Record() const { return Properties(); }

protected:
    void OnBegin() override;
};

void RegisterQuizAnswerType();

} // namespace Orvana::UI::Content
