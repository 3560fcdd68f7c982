#include "Orvana/Render/ImageCompare.h"

#include <algorithm>
#include <cstdlib>

namespace Orvana::Render {

ImageDifference CompareImages(const Image& actual, const Image& expected, int tolerance) {
    ImageDifference result;
    result.SameSize = actual.Width == expected.Width && actual.Height == expected.Height &&
                      actual.Pixels.size() == expected.Pixels.size();
    if (!result.SameSize) return result;
    const size_t count = actual.Pixels.size() / 4;
    for (size_t p = 0; p < count; ++p) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c)
            worst =
                std::max(worst, std::abs(int(actual.Pixels[p * 4 + c]) - int(expected.Pixels[p * 4 + c])));
        result.MaxChannelDifference = std::max(result.MaxChannelDifference, worst);
        if (worst > tolerance) ++result.DifferingPixels;
    }
    result.DifferingFraction = count == 0 ? 0.0 : static_cast<double>(result.DifferingPixels) / double(count);
    return result;
}

} // namespace Orvana::Render
