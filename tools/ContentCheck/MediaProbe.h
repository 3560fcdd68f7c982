#pragma once
// Whether a picture or a video file can be used: an empty string when it can, else the reason.
#include <filesystem>
#include <string>

namespace Orvana::Tools {

// PNG and JPEG through the engine's decoder, SVG through librsvg.
std::string ProbePicture(const std::filesystem::path& file);
// The container's duration and the first frame of the first video stream.
std::string ProbeVideo(const std::filesystem::path& file);

} // namespace Orvana::Tools
