#include "engine/gles3/PngFile.h"

#include <gtest/gtest.h>

namespace
{

using engine::Rgba8;
using engine::RgbaImage;

// A frame-like picture: flat areas with a gradient band, as a rendered screen is.
RgbaImage Frame(int i_Width, int i_Height)
{
    RgbaImage image(i_Width, i_Height);
    for (int y = 0; y < i_Height; ++y)
        for (int x = 0; x < i_Width; ++x)
            image.Set(x, y, y < i_Height / 2 ? Rgba8{30, 40, 90, 255}
                                             : Rgba8{static_cast<std::uint8_t>(x & 0xFF), static_cast<std::uint8_t>(y & 0xFF),
                                                     static_cast<std::uint8_t>((x ^ y) & 0xFF), static_cast<std::uint8_t>(255 - (x & 0x7F))});
    return image;
}

TEST(Png, RoundTripsEveryPixelAndCompresses)
{
    const RgbaImage image = Frame(540, 960);
    std::string error;
    const std::vector<std::uint8_t> file = engine::EncodePng(image, &error);
    ASSERT_FALSE(file.empty()) << error;
    // Uncompressed the pixels alone are 4 bytes each; a flat half must cost almost nothing.
    EXPECT_LT(file.size(), image.pixels.size() / 2);
    const RgbaImage back = engine::DecodePng(file, &error);
    ASSERT_FALSE(back.Empty()) << error;
    EXPECT_EQ(back.width, 540);
    EXPECT_EQ(back.height, 960);
    EXPECT_EQ(back.pixels, image.pixels);
}

// An authored file in a format the engine never writes: 2 x 1 pixels, 8-bit palette of red and blue,
// the pixels blue then red. Assembled by hand so the check does not lean on the encoder it tests.
const std::vector<std::uint8_t> k_PalettePng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0xC3, 0xFC, 0x8F, 0xB8, 0x00, 0x00, 0x00,
    0x06, 0x50, 0x4C, 0x54, 0x45, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x6C, 0xA1, 0xFD, 0x8E, 0x00, 0x00, 0x00,
    0x0B, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x64, 0x00, 0x00, 0x00, 0x05, 0x00, 0x02, 0xD1, 0x66,
    0x33, 0x78, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST(Png, ReadsAuthoredFormatsAsRgbaAndRejectsOthersWithAMessage)
{
    std::string error;
    const RgbaImage palette = engine::DecodePng(k_PalettePng, &error);
    ASSERT_FALSE(palette.Empty()) << error;
    EXPECT_EQ(palette.At(0, 0), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(palette.At(1, 0), (Rgba8{255, 0, 0, 255}));

    std::vector<std::uint8_t> truncated = engine::EncodePng(Frame(64, 64));
    truncated.resize(truncated.size() / 2);
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    for (const auto& bytes : {gif, truncated})
    {
        error.clear();
        EXPECT_TRUE(engine::DecodePng(bytes, &error).Empty());
        EXPECT_NE(error.find("not a readable PNG"), std::string::npos) << error;
    }
    EXPECT_TRUE(engine::ReadPng("/nonexistent/x.png", &error).Empty());
    EXPECT_NE(error.find("/nonexistent/x.png"), std::string::npos) << error;
}

} // namespace
