#pragma once
// Reading pictures (PNG, JPEG) and writing PNG files.
#include "Orvana/Render/Image.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Orvana::Render {

struct ImageResult {
    bool Ok = false;
    Image Value;       // always RGBA8
    std::string Error; // names the file (when there is one) and the decoder's reason
    explicit operator bool() const { return Ok; }
};

ImageResult DecodeImage(std::span<const std::uint8_t> bytes);
ImageResult LoadImageFile(const std::filesystem::path& file);

// Empty on failure (an empty image cannot be written).
std::vector<std::uint8_t> EncodePng(const Image& image);
// Written atomically: a failed write leaves an earlier file intact. Creates missing folders.
bool SavePng(const std::filesystem::path& file, const Image& image, std::string* error = nullptr);

} // namespace Orvana::Render
