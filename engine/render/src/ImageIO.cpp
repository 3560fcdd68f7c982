#include "Orvana/Render/ImageIO.h"

#include "Orvana/Platform/AtomicFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Orvana::Render {

ImageResult DecodeImage(std::span<const std::uint8_t> bytes) {
    ImageResult result;
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        result.Error = bytes.empty() ? "no data" : "too large";
        return result;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        result.Error = reason != nullptr ? reason : "cannot decode";
        return result;
    }
    result.Value.Width = width;
    result.Value.Height = height;
    result.Value.Pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    result.Ok = true;
    return result;
}

ImageResult LoadImageFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {false, {}, "cannot open '" + file.string() + "'"};
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ImageResult result = DecodeImage(bytes);
    if (!result) result.Error = "'" + file.string() + "': " + result.Error;
    return result;
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.IsEmpty() || image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * 4)
        return out;
    auto append = [](void* context, void* data, int size) {
        auto* buffer = static_cast<std::vector<std::uint8_t>*>(context);
        auto* bytes = static_cast<std::uint8_t*>(data);
        buffer->insert(buffer->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &out, image.Width, image.Height, 4, image.Pixels.data(),
                               image.Width * 4) == 0)
        out.clear();
    return out;
}

bool SavePng(const std::filesystem::path& file, const Image& image, std::string* error) {
    const std::vector<std::uint8_t> png = EncodePng(image);
    if (png.empty()) {
        if (error != nullptr) *error = "cannot encode '" + file.string() + "': empty or malformed image";
        return false;
    }
    auto written = Platform::WriteFileAtomically(
        file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (!written && error != nullptr) *error = written.Error;
    return written.Ok;
}

} // namespace Orvana::Render
