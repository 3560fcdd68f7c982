#pragma once
// A series of pictures, one per slot, each with a caption, and a common caption.
#include "Data/Content/MultiArtContent.h"
#include "UI/Content/ContentView.h"
#include "UI/Content/MultiArtPicture.h"

#include <Orvana/UI/LocalizedText.h>

#include <vector>

namespace Orvana::UI::Content {

class MultiArtContentView
    : public ContentView<Orvana::Data::Content::MultiArtContent::MultiArtContentProperties> {
public:
    // Every slot among the view's descendants, inactive ones too, in hierarchy order; found when
    // the view is set up if not authored.
    std::vector<Ref<MultiArtPicture>> Images;
    Ref<Orvana::UI::LocalizedText> Loc;
    Ref<Orvana::UI::Sprite> Placeholder;

protected:
    void Awake() override;
    void OnBegin() override;
    void OnEnd() override;

private:
    void LoadImage(const Orvana::Data::AssetReference& reference, MultiArtPicture& slot);
};

void RegisterMultiArtContentViewType();

} // namespace Orvana::UI::Content
