#include "Orvana/Render/ImageIO.h"

#include "Orvana/Platform/AtomicFile.h"

#include <png.h>
#include <stb_image.h>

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
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {false, {}, "cannot open '" + file.string() + "'"};
    // One read of the known size rather than a character at a time.
    const std::streamoff size = in.tellg();
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return {false, {}, "cannot read '" + file.string() + "'"};
    ImageResult result = DecodeImage(bytes);
    if (!result) result.Error = "'" + file.string() + "': " + result.Error;
    return result;
}

namespace {
struct PngWriter {
    std::vector<std::uint8_t>* out = nullptr;
    std::string error;
};
void AppendPng(png_structp png, png_bytep data, png_size_t size) {
    auto* writer = static_cast<PngWriter*>(png_get_io_ptr(png));
    writer->out->insert(writer->out->end(), data, data + size);
}
void FlushPng(png_structp) {}
[[noreturn]] void PngFailed(png_structp png, png_const_charp message) {
    auto* writer = static_cast<PngWriter*>(png_get_error_ptr(png));
    if (writer) writer->error = message ? message : "libpng failed";
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// Everything libpng touches lives outside the function that calls setjmp, so a failure that
// jumps back leaves nothing with a destructor half done.
bool WritePng(const Image& image, PngWriter& writer, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer, PngFailed, PngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &writer, AppendPng, FlushPng);
    // Screen captures: speed first. The fastest deflate level with one cheap filter still halves
    // what a flat UI picture weighs against no filtering.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.IsEmpty() || image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * 4)
        return out;
    out.reserve(image.Pixels.size() / 4);
    std::vector<png_bytep> rows(static_cast<size_t>(image.Height));
    for (int y = 0; y < image.Height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(
            image.Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.Width) * 4);
    PngWriter writer;
    writer.out = &out;
    if (!WritePng(image, writer, rows)) out.clear();
    return out;
}

bool SavePng(const std::filesystem::path& file, const Image& image, std::string* error) {
    const std::vector<std::uint8_t> png = EncodePng(image);
    if (png.empty()) {
        if (error != nullptr) *error = "cannot encode '" + file.string() + "': empty or malformed image";
        return false;
    }
    // A picture can be made again: no waiting for the disk (a capture's flushes were ~8 ms of it).
    auto written = Platform::WriteFileAtomically(
        file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), 0644, false);
    if (!written && error != nullptr) *error = written.Error;
    return written.Ok;
}

} // namespace Orvana::Render
