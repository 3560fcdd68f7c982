/*
 * Registers the slot component with its image and caption fields; the private picture loader is
 * not registered.
 */
#include "UI/Content/MultiArtPicture.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void RegisterMultiArtPictureType() {
    TypeBuilder<MultiArtPicture>("MultiArtPicture")
        .Base<Component>()
        .Field("Image", &MultiArtPicture::Image)
        .Field("Text", &MultiArtPicture::Text);
}

} // namespace Orvana::UI::Content
