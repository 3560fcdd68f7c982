#pragma once
#include "Data/AssetReference.h"
#include "Data/Content/ContentComponent.h"

namespace Orvana::Data::Content {

class VideoContent final : public ContentComponent {
public:
    class VideoContentProperties : public ContentProperties {
    public:
        AssetReference Clip;
    };

    AssetReference Clip;

    EContentComponent ContentTemplate() const override { return EContentComponent::VideoContent; }
    FactorySystem::IPooledObject* GetObject() override;
};

void RegisterVideoContentType();

} // namespace Orvana::Data::Content
