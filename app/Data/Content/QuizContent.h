#pragma once
#include "Data/Content/ContentComponent.h"

#include <string>

namespace Orvana::Data::Content {

class QuizContent final : public ContentComponent {
public:
    class QuizContentProperties : public ContentProperties {
    public:
        std::string TextTerm;
        std::string AnswerTerm;
        float FontSize = 0;
        bool RandomOrder = false;
    };

    std::string Content; // term: the question
    std::string Answer;  // term
    float FontSize = 1;
    bool RandomOrder = false;

    EContentComponent ContentTemplate() const override { return EContentComponent::QuizContent; }
    FactorySystem::IPooledObject* GetObject() override;
};

void RegisterQuizContentType();

} // namespace Orvana::Data::Content
