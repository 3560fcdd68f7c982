#pragma once
#include "Data/AssetReference.h"
#include "Data/Content/ContentComponent.h"

#include <string>

namespace Orvana::Data::Content {

class ArtContent final : public ContentComponent {
public:
    class ArtContentProperties : public ContentProperties {
    public:
        AssetReference Image;
        std::string Text;
    };

    std::string Text; // term
    AssetReference ImageReference;

    EContentComponent ContentTemplate() const override { return EContentComponent::ArtContent; }
    FactorySystem::IPooledObject* GetObject() override;
};

void RegisterArtContentType();

} // namespace Orvana::Data::Content
