#pragma once
#include "Data/Content/ContentComponent.h"

#include <string>

namespace Orvana::Data::Content {

class EquationContent final : public ContentComponent {
public:
    class EquationContentProperties : public ContentProperties {
    public:
        float FontSize = 0;
        std::string TextTerm;
    };

    std::string Content; // term: the formula source
    float FontSize = 1;

    EContentComponent ContentTemplate() const override { return EContentComponent::EquationContent; }
    FactorySystem::IPooledObject* GetObject() override;
};

void RegisterEquationContentType();

} // namespace Orvana::Data::Content
