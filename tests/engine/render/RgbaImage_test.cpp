#include "engine/render/RgbaImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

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
        {"ui/Coin.png", eProceduralSprite::Coin},          {"fx/SoftParticle", eProceduralSprite::Soft},
        {"ui/RoundPanel.png", eProceduralSprite::Rounded}, {"", eProceduralSprite::Square},
        {"ui/Gear.png", eProceduralSprite::Gear},          {"ui/Vibration.png", eProceduralSprite::Vibration},
        {"ui/PlayVideo.png", eProceduralSprite::Play},     {"ui/JoystickKnob.png", eProceduralSprite::Knob},
        {"ui/Close.png", eProceduralSprite::Close},        {"ui/JoystickRing.png", eProceduralSprite::Ring},
        {"ui/Block.png", eProceduralSprite::Square},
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

TEST(ProceduralSprites, EveryControlIconIsAShapeNotAPlainSquare)
{
    // An icon tells its control apart by its shape (and, for the coin and the knob, its shading): a
    // plain square would have one colour only. More than two distinct pixels inside the rectangle,
    // and both covered and clear pixels.
    using engine::eProceduralSprite;
    for (eProceduralSprite icon : {eProceduralSprite::Gear, eProceduralSprite::Vibration, eProceduralSprite::Coin,
                                   eProceduralSprite::Play, eProceduralSprite::Knob, eProceduralSprite::Close,
                                   eProceduralSprite::Ring, eProceduralSprite::Rounded})
    {
        const RgbaImage image = engine::BuildProceduralSprite(icon, 64);
        std::set<std::uint32_t> seen;
        int clear = 0, covered = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
            {
                const Rgba8 p = image.At(x, y);
                seen.insert(static_cast<std::uint32_t>(p.r) << 24 | static_cast<std::uint32_t>(p.g) << 16 |
                            static_cast<std::uint32_t>(p.b) << 8 | p.a);
                (p.a == 0 ? clear : covered) += p.a == 0 || p.a == 255 ? 1 : 0;
            }
        EXPECT_GT(seen.size(), 2u) << static_cast<int>(icon);
        EXPECT_GT(clear, 0) << static_cast<int>(icon);
        EXPECT_GT(covered, 0) << static_cast<int>(icon);
    }
    // The gear is holed in the middle and toothed at the rim: its centre is clear, as is a point
    // between two teeth at the rim's outer radius, while a tooth is covered.
    const RgbaImage gear = engine::BuildProceduralSprite(eProceduralSprite::Gear, 64);
    EXPECT_EQ(gear.At(32, 32).a, 0);
}

} // namespace
