#include "Orvana/Render/Image.h"

#include <cstddef>

namespace Orvana::Render {

Image Image::Filled(int width, int height, Color color) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < image.Pixels.size(); i += 4) {
        image.Pixels[i] = color.R;
        image.Pixels[i + 1] = color.G;
        image.Pixels[i + 2] = color.B;
        image.Pixels[i + 3] = color.A;
    }
    return image;
}

Color Image::At(int x, int y) const {
    if (!Contains(x, y)) return Color::Transparent();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
    return {Pixels[i], Pixels[i + 1], Pixels[i + 2], Pixels[i + 3]};
}

void Image::Set(int x, int y, Color color) {
    if (!Contains(x, y)) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
    Pixels[i] = color.R;
    Pixels[i + 1] = color.G;
    Pixels[i + 2] = color.B;
    Pixels[i + 3] = color.A;
}

} // namespace Orvana::Render
