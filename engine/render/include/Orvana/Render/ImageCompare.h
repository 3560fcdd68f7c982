#pragma once
// Compares a rendered picture with a reference one, for visual tests.
#include "Orvana/Render/Image.h"

namespace Orvana::Render {

struct ImageDifference {
    bool SameSize = false;
    int DifferingPixels = 0;      // pixels with some channel off by more than the tolerance
    double DifferingFraction = 1; // DifferingPixels / pixel count; 1 when the sizes differ
    int MaxChannelDifference = 0; // over all pixels and channels (0..255)
};

// Two pixels count as equal when no channel (alpha included) differs by more than tolerance.
ImageDifference CompareImages(const Image& actual, const Image& expected, int tolerance = 0);

} // namespace Orvana::Render
