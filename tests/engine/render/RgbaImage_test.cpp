#include "engine/render/RgbaImage.h"

#include <gtest/gtest.h>

#include <string_view>

namespace
{

using engine::Rgba8;
using engine::RgbaImage;

std::span<const std::uint8_t> Bytes(std::string_view i_Text)
{
    return {reinterpret_cast<const std::uint8_t*>(i_Text.data()), i_Text.size()};
}

TEST(Checksums, MatchTheirPublishedCheckValues)
{
    EXPECT_EQ(engine::Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(engine::Adler32(Bytes("Wikipedia")), 0x11E60398u);
    // Both continue across pieces as over the whole.
    EXPECT_EQ(engine::Crc32(Bytes("6789"), engine::Crc32(Bytes("12345"))), 0xCBF43926u);
    EXPECT_EQ(engine::Adler32(Bytes("pedia"), engine::Adler32(Bytes("Wiki"))), 0x11E60398u);
}

TEST(Png, RoundTripsEveryPixelAcrossSeveralStoredBlocks)
{
    // 200 x 100 x 4 bytes plus row filters is over 80 000 bytes: two stored deflate blocks.
    RgbaImage image(200, 100);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.Set(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y),
                             static_cast<std::uint8_t>(255 - x)});
    const std::vector<std::uint8_t> file = engine::EncodePng(image);
    std::string error;
    const RgbaImage back = engine::DecodePng(file, &error);
    ASSERT_FALSE(back.Empty()) << error;
    EXPECT_EQ(back.width, 200);
    EXPECT_EQ(back.height, 100);
    EXPECT_EQ(back.pixels, image.pixels);

    // The chunk checksums are real: the IHDR chunk's CRC covers its type and data.
    const std::uint32_t stored = (std::uint32_t{file[29]} << 24) | (std::uint32_t{file[30]} << 16) |
                                 (std::uint32_t{file[31]} << 8) | file[32];
    EXPECT_EQ(stored, engine::Crc32(std::span(file).subspan(12, 17)));
}

TEST(Png, RejectsWhatItCannotRead)
{
    RgbaImage image(4, 4);
    std::vector<std::uint8_t> file = engine::EncodePng(image);
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    std::vector<std::uint8_t> compressed = file;
    compressed[8 + 25 + 8 + 2] = 0x03; // first deflate block header: final, fixed Huffman codes
    std::vector<std::uint8_t> truncated(file.begin(), file.begin() + 61); // inside the image data
    const Case cases[] = {
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a PNG file"},
        {"compressed data", compressed, "stored blocks only"},
        {"truncated", truncated, "truncated"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_TRUE(engine::DecodePng(c.bytes, &error).Empty()) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(RgbaImage, ScreenCoordinatesCountRowsFromTheBottom)
{
    RgbaImage image(3, 2);
    image.Set(0, 0, {1, 2, 3, 4}); // top-left
    EXPECT_EQ(image.PixelAtScreen(0, 1), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(image.PixelAtScreen(0, 0), (Rgba8{}));
    EXPECT_EQ(image.At(5, 0), (Rgba8{})) << "outside reads as transparent black";
}

TEST(ProceduralSprites, NamesPickTheShapeAndShapesCoverWhatTheySay)
{
    using engine::eProceduralSprite;
    const std::pair<const char*, eProceduralSprite> names[] = {
        {"sprites/KickRing.png", eProceduralSprite::Ring}, {"EnergyCircle", eProceduralSprite::Circle},
        {"ui/Coin.png", eProceduralSprite::Circle},        {"fx/SoftParticle", eProceduralSprite::Soft},
        {"ui/Panel.png", eProceduralSprite::Square},       {"", eProceduralSprite::Square},
    };
    for (const auto& [path, sprite] : names) EXPECT_EQ(engine::ProceduralSpriteFromPath(path), sprite) << path;

    const int n = 64;
    const auto alpha = [&](eProceduralSprite s, int x, int y) { return engine::BuildProceduralSprite(s, n).At(x, y).a; };
    EXPECT_EQ(alpha(eProceduralSprite::Circle, n / 2, n / 2), 255);
    EXPECT_EQ(alpha(eProceduralSprite::Circle, 0, 0), 0);
    EXPECT_EQ(alpha(eProceduralSprite::Ring, n / 2, n / 2), 0) << "a ring is hollow";
    EXPECT_EQ(alpha(eProceduralSprite::Ring, n / 2, 3), 255) << "its band runs near the rim";
    EXPECT_EQ(alpha(eProceduralSprite::Square, 0, 0), 255);
    EXPECT_GT(alpha(eProceduralSprite::Soft, n / 2, n / 2), 240);
    EXPECT_LT(alpha(eProceduralSprite::Soft, n / 2, n / 8), alpha(eProceduralSprite::Soft, n / 2, n / 4)) << "fades outward";
}

} // namespace
