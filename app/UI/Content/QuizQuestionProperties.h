/*
 * Carries one question's data from QuizContentView::RefreshView to the QuizQuestion view.
 */
#pragma once
#include "FactorySystem/IPooledObjectProperties.h"

#include <string>

namespace Orvana::UI::Content {

class QuizContentView;

class QuizQuestionProperties : public FactorySystem::IPooledObjectProperties {
public:
    std::string Question;
    // The view that made this record; not owned.
    QuizContentView* Reference = nullptr;
    float FontSize = 0; // points, already scaled
};

} // namespace Orvana::UI::Content
