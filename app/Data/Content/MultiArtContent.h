#pragma once
// A series of pictures, each with its caption.
#include "Data/AssetReference.h"
#include "Data/Content/ContentComponent.h"

#include <string>
#include <utility>
#include <vector>

namespace Orvana::Data::Content {

class MultiArtContent final : public ContentComponent {
public:
    struct AssetRefTextTuple : Orvana::Reflected {
        AssetReference Art;
        std::string TextTerm; // the picture's caption
    };

    class MultiArtContentProperties : public ContentProperties {
    public:
        std::vector<std::pair<AssetReference, std::string>> Images; // (picture, caption term)
        std::string Text;
    };

    std::vector<AssetRefTextTuple> References;
    std::string Text; // term

    EContentComponent ContentTemplate() const override { return EContentComponent::MultiArtContent; }
    FactorySystem::IPooledObject* GetObject() override;
};

void RegisterMultiArtContentType();

} // namespace Orvana::Data::Content
