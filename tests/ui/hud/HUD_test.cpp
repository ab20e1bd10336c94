// The HUD of the shipped UI: the joystick drawn from the input manager on a scaled canvas, the input
// area without visuals, and the level label and coin counter through a level cycle.

#include "flow/GameManager.h"
#include "core/InputManager.h"
#include "core/StorageManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextBase.h"
#include "ui/hud/HUDManager.h"

#include "support/GameUiScene.h"

#include <gtest/gtest.h>

namespace
{
using TavrinSDKSlim::HUDManager;
using TavrinSDKSlim::InputManager;

engine::RectTransform& RectOf(engine::GameObject& i_Object)
{
    return *i_Object.GetComponent<engine::RectTransform>();
}

TEST(HUD, TheJoystickIsDrawnInCanvasUnitsFromThePressOnAScaledCanvas)
{
    // Twice the reference resolution: the canvas scale factor is 2. Shipped input: radius 120 px.
    test::GameUiScene ui(true, 2160, 3840);
    HUDManager& hud = HUDManager::Instance();
    ASSERT_FLOAT_EQ(hud.m_Canvas->ScaleFactor(), 2.0f);
    ui.Tap("Screen_Welcome", "Tap To Start Button");
    ui.t.Tick();

    engine::GameObject& base = hud.m_Joystick->GetGameObject();
    EXPECT_FALSE(base.ActiveSelf()) << "hidden until a press";
    ui.events.PointerDown({400, 300});
    EXPECT_TRUE(InputManager::Instance().IsInputDown());
    EXPECT_TRUE(base.ActiveSelf());
    ui.t.Tick();
    EXPECT_EQ(RectOf(base).AnchoredPosition(), glm::vec2(200, 150));
    EXPECT_EQ(RectOf(base).Size(), glm::vec2(240, 240));

    ui.events.PointerMove({460, 300}); // half a radius to the right
    ui.t.Tick();
    EXPECT_NEAR(RectOf(hud.m_JoystickHandle->GetGameObject()).AnchoredPosition().x, 60.0f, 1e-3f)
        << "the handle offset is taken in pixels, not divided by the scale factor";
    ui.events.PointerUp({460, 300});
    EXPECT_FALSE(InputManager::Instance().IsInputDown());
    EXPECT_FALSE(base.ActiveSelf());
}

TEST(HUD, WithoutVisualsTheJoystickIsNeverDrawnButPressesStillSteer)
{
    test::ScopedConfigCopy config;
    config.Config().Input.Joystick.IsShowVisuals = false;
    test::GameUiScene ui;
    ui.Tap("Screen_Welcome", "Tap To Start Button");
    ui.t.Tick();
    engine::GameObject& base = HUDManager::Instance().m_Joystick->GetGameObject();
    const glm::vec2 before = RectOf(base).AnchoredPosition();
    ui.events.PointerDown({400, 300});
    ui.t.Tick();
    EXPECT_TRUE(InputManager::Instance().IsInputDown());
    EXPECT_FALSE(base.ActiveSelf());
    EXPECT_EQ(RectOf(base).AnchoredPosition(), before) << "nothing is drawn";
    ui.events.PointerUp({400, 300});
    EXPECT_FALSE(InputManager::Instance().IsInputDown());
}

TEST(HUD, TheLevelLabelHidesWhenALevelEndsAndShowsTheNextAfterTheReset)
{
    test::GameUiScene ui;
    HUDManager& hud = HUDManager::Instance();
    engine::TextBase& label = *hud.m_LevelText;
    EXPECT_EQ(label.GetText(), "LEVEL 1");
    EXPECT_TRUE(label.GetGameObject().ActiveSelf());

    TavrinSDKSlim::StorageManager::Instance().SetCoinsAmount(100);
    EXPECT_EQ(hud.m_CoinText->GetText(), "100") << "the counter follows the stored coins";

    GameManager::Instance().StartGame();
    GameManager::Instance().LevelCompleted();
    EXPECT_FALSE(label.GetGameObject().ActiveSelf());
    ui.Wait(1.1); // the completed screen opens and the stored level becomes 2
    EXPECT_FALSE(label.GetGameObject().ActiveSelf()) << "hidden on the result screen";
    GameManager::Instance().ResetGame();
    EXPECT_TRUE(label.GetGameObject().ActiveSelf());
    EXPECT_EQ(label.GetText(), "LEVEL 2");
}

} // namespace
