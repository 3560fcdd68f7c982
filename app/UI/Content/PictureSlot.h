#pragma once
// Loads one picture by reference into one image widget. A result that arrives after the slot was
// cleared or given another picture is dropped, so a reused view never shows an earlier item's
// picture. A failed load shows the placeholder, when there is one.
#include "Data/AssetReference.h"

#include <Orvana/Media/PictureStore.h>
#include <Orvana/UI/Graphics.h>

namespace Orvana::UI::Content {

class PictureSlot {
public:
    PictureSlot() = default;
    PictureSlot(const PictureSlot&) = delete;
    PictureSlot& operator=(const PictureSlot&) = delete;
    ~PictureSlot() { Clear(); }

    void Load(const Orvana::Data::AssetReference& reference, Orvana::UI::Image* target,
              Orvana::UI::Sprite* placeholder = nullptr);
    // Clears the widget and gives the hold back.
    void Clear();
    bool Loading() const { return _ticket != 0; }

private:
    // A placeholder is a notice, not a picture: it takes at most this height.
    static constexpr float PLACEHOLDER_HEIGHT = 120;
    void FitHeight(Orvana::UI::Image& widget, const Orvana::UI::Sprite& sprite, float cap);
    std::string _name;
    float _authoredHeight = -1;
    Media::PictureStore::Ticket _ticket = 0;
    Ref<Orvana::UI::Image> _target;
    bool _held = false;
};

} // namespace Orvana::UI::Content
