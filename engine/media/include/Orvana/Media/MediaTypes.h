#pragma once
namespace Orvana::Media {
// Registers the media components (the video player) with the reflection registry.
void RegisterMediaTypes();
} // namespace Orvana::Media
