/*
 * Registers the media components by forwarding to the video player's registration.
 */
#include "Orvana/Media/MediaTypes.h"

#include "Orvana/Media/VideoPlayer.h"

namespace Orvana::Media {

void RegisterMediaTypes() {
    RegisterVideoPlayerType();
}

} // namespace Orvana::Media
