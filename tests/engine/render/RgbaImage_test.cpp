#include "engine/render/RgbaImage.h"

#include <gtest/gtest.h>

namespace
{

using engine::Rgba8;
using engine::RgbaImage;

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
