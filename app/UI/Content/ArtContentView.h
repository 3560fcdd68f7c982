#pragma once
// A picture with its caption.
#include "Data/Content/ArtContent.h"
#include "UI/Content/ContentView.h"
#include "UI/Content/PictureSlot.h"

#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/LocalizedText.h>

namespace Orvana::UI::Content {

class ArtContentView : public ContentView<Orvana::Data::Content::ArtContent::ArtContentProperties> {
public:
    Ref<Orvana::UI::Image> Image;
    Ref<Orvana::UI::LocalizedText> Loc;
    // Shown in place of a picture that could not be loaded; may be none.
    Ref<Orvana::UI::Sprite> Placeholder;

    bool Loading() const { return _slot.Loading(); }

protected:
    void OnBegin() override;
    void OnEnd() override;

private:
    void LoadTexture(const Orvana::Data::AssetReference& imageReference);
    PictureSlot _slot;
};

void RegisterArtContentViewType();

} // namespace Orvana::UI::Content
