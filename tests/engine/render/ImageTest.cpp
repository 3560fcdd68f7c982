/*
 * Checks PNG saving, image decoding and pixel comparison on small generated pictures. A gradient
 * that differs in each channel serves both the round trip and the comparison. Failures are
 * expected to come back as results, not exceptions.
 */
#include "Orvana/Render/ImageCompare.h"
#include "Orvana/Render/ImageIO.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

using namespace Orvana::Render;
using Orvana::Testing::ReadText;
using Orvana::Testing::TempFolder;
using Orvana::Testing::WriteText;

namespace {

// Red grows with x, green with y, blue with both, and alpha falls with their product, so swapped
// channels or axes show. At height 10 the last row's green is 9 * 30 = 270, which wraps to 14;
// that is fine, as the tests only need repeatable pixels.
Image Gradient(int width, int height) {
    Image image = Image::Filled(width, height, {});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(
                x, y,
                {std::uint8_t(x * 20), std::uint8_t(y * 30), std::uint8_t(x + y), std::uint8_t(255 - x * y)});
    return image;
}

TEST(ImageIO, PngRoundTripKeepsEveryChannel) {
    TempFolder folder;
    const Image original = Gradient(7, 5);
    const auto file = folder / "nested/picture.png";
    std::string error;
    ASSERT_TRUE(SavePng(file, original, &error)) << error;
    const ImageResult loaded = LoadImageFile(file);
    ASSERT_TRUE(loaded.Ok) << loaded.Error;
    EXPECT_EQ(loaded.Value.Width, 7);
    EXPECT_EQ(loaded.Value.Height, 5);
    EXPECT_EQ(loaded.Value.Pixels, original.Pixels);
}

TEST(ImageIO, BadInputIsAnErrorNamingTheFile) {
    TempFolder folder;
    // The text starts with the valid PNG signature, so the file is recognisable as PNG and only
    // its contents are broken.
    WriteText(folder / "broken.png", "\x89PNG\r\n\x1a\nnot really");
    ImageResult result = LoadImageFile(folder / "broken.png");
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find("broken.png"), std::string::npos);
    EXPECT_FALSE(LoadImageFile(folder / "missing.png").Ok);
    EXPECT_FALSE(DecodeImage({}).Ok);

    // An image that cannot be encoded leaves an earlier file alone.
    WriteText(folder / "kept.png", "earlier");
    EXPECT_FALSE(SavePng(folder / "kept.png", Image{}));
    EXPECT_EQ(ReadText(folder / "kept.png"), "earlier");
}

TEST(ImageCompare, CountsPixelsBeyondTheToleranceAndTheLargestDifference) {
    const Image a = Gradient(10, 10);
    Image b = a;
    EXPECT_EQ(CompareImages(a, b).DifferingPixels, 0);
    EXPECT_EQ(CompareImages(a, b).MaxChannelDifference, 0);

    // One pixel is off by 10 in alpha and another by 3 in red. A pixel counts only when it is off
    // by more than the tolerance, so 3 already forgives the red one and 10 forgives both.
    b.Set(3, 4, {a.At(3, 4).R, a.At(3, 4).G, a.At(3, 4).B, std::uint8_t(a.At(3, 4).A - 10)});
    b.Set(9, 9, {std::uint8_t(a.At(9, 9).R + 3), a.At(9, 9).G, a.At(9, 9).B, a.At(9, 9).A});
    struct Case {
        int tolerance;
        int differing;
    };
    for (const Case c : {Case{0, 2}, Case{3, 1}, Case{9, 1}, Case{10, 0}}) {
        const ImageDifference d = CompareImages(b, a, c.tolerance);
        EXPECT_TRUE(d.SameSize);
        EXPECT_EQ(d.DifferingPixels, c.differing) << "tolerance " << c.tolerance;
        EXPECT_DOUBLE_EQ(d.DifferingFraction, c.differing / 100.0);
        // The largest difference ignores the tolerance and stays 10 even when no pixel counts as
        // differing.
        EXPECT_EQ(d.MaxChannelDifference, 10);
    }

    const ImageDifference sized = CompareImages(a, Gradient(10, 9));
    EXPECT_FALSE(sized.SameSize);
    EXPECT_EQ(sized.DifferingFraction, 1.0);
}

} // namespace
