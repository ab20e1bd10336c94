// The shipped colour sets, checked the way a player reads them: every character's body and energy
// label against the arena floor, and every leaderboard row's text against its panel over the floor,
// at WCAG contrast 3:1 or more. The floor is the first set's cells colour, whichever set comes first
// after the game shuffles them, so every set's body is checked against every set's floor.

#include "core/GameConfig.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialLibrary.h"
#include "support/ShippedAssets.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

TEST(PaletteContrast, ContrastRatioFollowsTheWcagFormula)
{
    EXPECT_NEAR(engine::ContrastRatio(engine::colors::Black, engine::colors::White), 21.0f, 1e-3f);
    EXPECT_NEAR(engine::ContrastRatio(engine::colors::Grey, engine::colors::Grey), 1.0f, 1e-6f);
    // sRGB 0.5 grey has luminance 0.2140; against white (1.05) / (0.264).
    EXPECT_NEAR(engine::ContrastRatio(engine::colors::Grey, engine::colors::White), 3.9771f, 1e-3f);
}

TEST(PaletteContrast, EveryShippedSetStandsOutAtThreeToOne)
{
    test::TestEngine t;
    const auto config = LoadGameConfig(test::ShippedAssetDir() + "/config/GameConfig.json");
    const auto& sets = config->Player.Customization.PlayerVisuals;
    ASSERT_FALSE(sets.empty());
    constexpr float k_Floor = 3.0f;
    for (const VisualsData& floorSet : sets)
    {
        const engine::Color floor = floorSet.CellsColor;
        EXPECT_GE(engine::ContrastRatio(floorSet.BordersColor, floor), k_Floor) << "borders on the floor";
        for (std::size_t i = 0; i < sets.size(); ++i)
        {
            const VisualsData& v = sets[i];
            const engine::MaterialPtr body = engine::MaterialLibrary::Current().Load(v.PlayerMaterial.Path());
            ASSERT_TRUE(body) << v.PlayerMaterial.Path();
            EXPECT_GE(engine::ContrastRatio(body->MainColor(), floor), k_Floor) << "body of set " << i;
            EXPECT_GE(engine::ContrastRatio(v.PlayerColor, floor), k_Floor) << "label of set " << i;
            const engine::Color panel = engine::Over(v.PanelColor, floor);
            EXPECT_GE(engine::ContrastRatio(v.TextColor, panel), k_Floor) << "row text of set " << i;
        }
    }
}
