/*
 * Shows a record's list of picture and caption pairs in a fixed set of slots. Awake settles which
 * slots exist, OnBegin fills or empties each one by index, and OnEnd clears their pictures.
 */
#include "UI/Content/MultiArtContentView.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

namespace {
// A lone "-" counts as no caption, just like an empty term.
bool ShowsCaption(const std::string& term) {
    return !term.empty() && term != "-";
}
} // namespace

void MultiArtContentView::Awake() {
    // An authored list wins; the search runs only when it is empty.
    if (!Images.empty()) return;
    std::vector<MultiArtPicture*> found;
    GetSceneObject()->GetComponentsInChildren(found, true);
    for (auto* p : found)
        Images.emplace_back(p);
}

void MultiArtContentView::LoadImage(const Orvana::Data::AssetReference& reference, MultiArtPicture& slot) {
    slot.Slot().Load(reference, slot.Image.Get(), Placeholder.Get());
}

void MultiArtContentView::OnBegin() {
    const auto& images = Properties()->Images;
    // The loop runs over the slots, not the pictures: with three slots and two pictures, slots 0
    // and 1 load and slot 2 is cleared and hidden.
    for (size_t k = 0; k < Images.size(); ++k) {
        MultiArtPicture* slot = Images[k].Get();
        if (!slot) continue;
        if (k < images.size()) {
            slot->GetSceneObject()->SetActive(true);
            LoadImage(images[k].first, *slot);
            if (slot->Text) {
                slot->Text->SetTerm(images[k].second);
                slot->Text->GetSceneObject()->SetActive(ShowsCaption(images[k].second));
            }
        } else {
            // Hiding alone would keep the earlier picture held, so the slot is cleared too.
            slot->Slot().Clear();
            slot->GetSceneObject()->SetActive(false);
        }
    }
    if (Loc) {
        Loc->GetSceneObject()->SetActive(ShowsCaption(Properties()->Text));
        Loc->SetTerm(Properties()->Text);
    }
}

void MultiArtContentView::OnEnd() {
    for (auto& slot : Images)
        if (slot) slot->Slot().Clear();
}

void RegisterMultiArtContentViewType() {
    TypeBuilder<MultiArtContentView>("MultiArtContentView")
        .Base<Component>()
        .Field("Images", &MultiArtContentView::Images)
        .Field("Loc", &MultiArtContentView::Loc)
        .Field("Placeholder", &MultiArtContentView::Placeholder);
}

} // namespace Orvana::UI::Content
