#pragma once
// One slot of a picture series: its picture and caption.
#include "UI/Content/PictureSlot.h"

#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/LocalizedText.h>

namespace Orvana::UI::Content {

class MultiArtPicture : public Orvana::Component {
public:
    Ref<Orvana::UI::Image> Image;
    Ref<Orvana::UI::LocalizedText> Text;

    PictureSlot& Slot() { return _slot; }

private:
    PictureSlot _slot;
};

void RegisterMultiArtPictureType();

} // namespace Orvana::UI::Content
