/*
 * Carries one answer's data from QuizQuestion::AddAnswer to the QuizAnswer view.
 */
#pragma once
#include "FactorySystem/IPooledObjectProperties.h"

#include <Orvana/Core/Object.h>

#include <string>

namespace Orvana::UI {
class ToggleGroup;
}

namespace Orvana::UI::Content {

class QuizQuestion;

class QuizAnswerProperties : public FactorySystem::IPooledObjectProperties {
public:
    std::string Answer;
    // The question that made this record; a plain pointer that does not own it.
    QuizQuestion* Reference = nullptr;
    Ref<Orvana::UI::ToggleGroup> Group;
    bool Correct = false;
    float FontSize = 0; // points, already scaled
};

} // namespace Orvana::UI::Content
