#include "UI/Content/ArtContentView.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void ArtContentView::LoadTexture(const Orvana::Data::AssetReference& imageReference) {
    _slot.Load(imageReference, Image.Get(), Placeholder.Get());
}

void ArtContentView::OnBegin() {
    LoadTexture(Properties()->Image);
    if (Loc) {
        Loc->GetSceneObject()->SetActive(!Properties()->Text.empty());
        Loc->SetTerm(Properties()->Text);
    }
}

void ArtContentView::OnEnd() {
    _slot.Clear();
}

void RegisterArtContentViewType() {
    TypeBuilder<ArtContentView>("ArtContentView")
        .Base<Component>()
        .Field("Image", &ArtContentView::Image)
        .Field("Loc", &ArtContentView::Loc)
        .Field("Placeholder", &ArtContentView::Placeholder);
}

} // namespace Orvana::UI::Content
