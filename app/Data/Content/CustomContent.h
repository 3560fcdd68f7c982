#pragma once
// An item that brings its own ready-made view template; the content factory is not used.
#include "Data/Content/ContentComponent.h"

#include <Orvana/Core/Object.h>

namespace Orvana::Data::Content {

class CustomContent final : public ContentComponent {
public:
    class EmptyProperties : public ContentProperties {};

    Ref<FactorySystem::IPooledObject> Template;

    // Not used: custom items are not shown through the content factory.
    EContentComponent ContentTemplate() const override { return static_cast<EContentComponent>(-1); }
    FactorySystem::IPooledObject* GetObject() override;
};

void RegisterCustomContentType();

} // namespace Orvana::Data::Content
