// The game scene drawn in a real window, checked as a person would look at it: the arena's cells
// and borders in the level palette's colours, and the player's colour near the middle of the screen
// where the camera follows it.

#include "flow/GameBootstrap.h"
#include "core/GameConfig.h"
#include "flow/GameManager.h"
#include "support/WindowScene.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

bool Near(engine::Rgba8 i_Pixel, const glm::vec4& i_Colour, int i_Tolerance)
{
    const auto channel = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    return std::abs(i_Pixel.r - channel(i_Colour.x)) <= i_Tolerance &&
           std::abs(i_Pixel.g - channel(i_Colour.y)) <= i_Tolerance &&
           std::abs(i_Pixel.b - channel(i_Colour.z)) <= i_Tolerance;
}

/// The share of pixels in [x0, x1) x [y0, y1) (fractions of the frame, origin bottom-left) near a colour.
double Share(const engine::RgbaImage& i_Frame, const glm::vec4& i_Colour, int i_Tolerance, float x0 = 0, float y0 = 0,
             float x1 = 1, float y1 = 1)
{
    int hits = 0, total = 0;
    for (int y = static_cast<int>(y0 * i_Frame.height); y < static_cast<int>(y1 * i_Frame.height); y += 2)
        for (int x = static_cast<int>(x0 * i_Frame.width); x < static_cast<int>(x1 * i_Frame.width); x += 2)
        {
            ++total;
            if (Near(i_Frame.PixelAtScreen(x, y), i_Colour, i_Tolerance)) ++hits;
        }
    return total ? static_cast<double>(hits) / total : 0.0;
}

TEST(GameInWindow, ArenaPaletteAndPlayerAreDrawnWhereAPersonLooks)
{
    ARENA_REQUIRE_DISPLAY();
    test::WindowScene window(540, 960);
    ASSERT_TRUE(window.Ready()) << window.Error();
    window.t.Physics();
    TavrinSDKSlim::BuildGameScene(window.t.engine);
    window.Frame();
    GameManager::Instance().StartGame();
    engine::RgbaImage frame;
    for (int i = 0; i < 90; ++i) frame = window.Frame();

    // The level tints its cells and borders with the first palette (shuffled at every load).
    const VisualsData& palette = GameConfig::Get().Player.Customization.PlayerVisuals[0];
    EXPECT_GT(Share(frame, palette.CellsColor, 12), 0.20) << "the arena's cells fill much of the view";
    EXPECT_GT(Share(frame, palette.BordersColor, 40), 0.005) << "the borders are visible";
    EXPECT_GT(Share(frame, palette.PlayerColor, 60, 0.25f, 0.25f, 0.75f, 0.75f), 0.002)
        << "the camera keeps the player near the middle of the screen";
    EXPECT_LT(Share(frame, glm::vec4(1.0f, 0.0f, 1.0f, 1.0f), 12), 0.001) << "a colour the game never uses is absent";
}

} // namespace
