// The HUD of the shipped UI: the joystick drawn from the input manager on a scaled canvas, the input
// area without visuals, and the level label and coin counter through a level cycle.

#include "gameplay/BestPlayerUI.h"
#include "gameplay/EnergyManager.h"
#include "gameplay/PlayerData.h"
#include "gameplay/PlayerManager.h"
#include "engine/ui/Text.h"
#include "support/GameUiScene.h"
#include "flow/GameManager.h"
#include "core/InputManager.h"
#include "core/StorageManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextBase.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/Level.h"
#include "gameplay/Player.h"
#include "ui/hud/HUDManager.h"

#include "support/CharacterArena.h"
#include "support/GameUiScene.h"

#include <gtest/gtest.h>

namespace
{
using TavrinSDKSlim::HUDManager;
using TavrinSDKSlim::InputManager;

// The object must carry a RectTransform, since the result is dereferenced without a check.
engine::RectTransform& RectOf(engine::GameObject& i_Object)
{
    return *i_Object.GetComponent<engine::RectTransform>();
}

TEST(HUD, APostedPressDragAndReleaseSteersThePlayerFromThePlatformEdgeOn)
{
    // The same events a window posts: a tap on the start button, then a press on the input area, a
    // drag to the joystick's rim (screen right is world +z) and a release.
    test::GameUiScene ui(false);
    // Passing false above leaves the UI unbuilt, so the physics world can be created before Build.
    // The first call to Physics creates it and later calls return the same one.
    ui.t.Physics();
    ui.Build();
    engine::PointerInput::PostTap(ui.CenterOf(ui.Find("Screen_Welcome", "Tap To Start Button")));
    ui.Wait(0.5);
    // Without a level the player becomes null, and the assertion below then stops the test before
    // anything dereferences it.
    engine::GameObject* level = GameManager::Instance().CurrentLevel.Get();
    Player* player = level ? level->GetComponent<Level>()->Player() : nullptr;
    ASSERT_TRUE(player);
    // Sums mass times velocity over the player's bodies. A single part can swing against the
    // direction of travel, so the total is the better sign of where the whole body is driven.
    const auto momentum = [player] {
        glm::vec3 p(0.0f);
        for (engine::Rigidbody* body : test::PartBodies(*player)) p += body->Mass() * body->Velocity();
        return p;
    };
    ui.Wait(0.5); // the body settles after the drop
    // The drag is judged against this baseline, so leftover motion from the drop does not count as
    // steering.
    const float atRest = momentum().z;

    const glm::vec2 press = ui.CenterOf(*HUDManager::Instance().InputArea());
    engine::PointerInput::PostDown(press);
    // Posted events wait for a frame, so one tick has to run between posting and reading the input
    // manager.
    ui.t.Tick();
    ASSERT_TRUE(InputManager::Instance().IsInputDown()) << "the press reached the input manager";
    EXPECT_EQ(InputManager::Instance().JoystickPosition(), press) << "with the press's position";
    // The offset comes from the configuration, so the drag still ends exactly on the rim if the
    // shipped radius changes.
    engine::PointerInput::PostMove(press + glm::vec2(GameConfig::Get().Input.Joystick.Radius, 0.0f));
    ui.Wait(0.4); // long enough to gather speed, short enough not to reach the arena's wall
    EXPECT_GT(momentum().z, atRest + 1.0f) << "the drag to the right drives the body along +z";

    engine::PointerInput::PostUp(press);
    ui.t.Tick();
    EXPECT_FALSE(InputManager::Instance().IsInputDown());
}

TEST(HUD, TheJoystickIsDrawnInCanvasUnitsFromThePressOnAScaledCanvas)
{
    // Twice the reference resolution: the canvas scale factor is 2. Shipped input: radius 120 px.
    test::GameUiScene ui(true, 2160, 3840);
    HUDManager& hud = HUDManager::Instance();
    ASSERT_FLOAT_EQ(hud.HudCanvas()->ScaleFactor(), 2.0f);
    ui.Tap("Screen_Welcome", "Tap To Start Button");
    ui.t.Tick();

    engine::GameObject& base = hud.Joystick()->GetGameObject();
    EXPECT_FALSE(base.ActiveSelf()) << "hidden until a press";
    // Screen pixels divided by the scale factor of 2 give the canvas position: (400, 300) becomes
    // (200, 150). The size is not divided: it is the diameter, 2 * 120 = 240.
    engine::PointerInput::PostDown({400, 300});
    ui.t.Tick();
    EXPECT_TRUE(InputManager::Instance().IsInputDown());
    EXPECT_TRUE(base.ActiveSelf());
    EXPECT_EQ(RectOf(base).AnchoredPosition(), glm::vec2(200, 150));
    EXPECT_EQ(RectOf(base).Size(), glm::vec2(240, 240));

    // The pointer moves 60 pixels and the handle 60 canvas units; dividing by the scale factor
    // would give 30.
    engine::PointerInput::PostMove({460, 300}); // half a radius to the right
    ui.t.Tick();
    EXPECT_NEAR(RectOf(hud.JoystickHandle()->GetGameObject()).AnchoredPosition().x, 60.0f, 1e-3f)
        << "the handle offset is taken in pixels, not divided by the scale factor";
    engine::PointerInput::PostUp({460, 300});
    ui.t.Tick();
    EXPECT_FALSE(InputManager::Instance().IsInputDown());
    EXPECT_FALSE(base.ActiveSelf());
}

TEST(HUD, WithoutVisualsTheJoystickIsNeverDrawnButPressesStillSteer)
{
    // Declared before the scene, so the UI is built with the changed setting and is destroyed
    // before the copy goes away.
    test::ScopedConfigCopy config;
    config.Config().Input.Joystick.IsShowVisuals = false;
    test::GameUiScene ui;
    ui.Tap("Screen_Welcome", "Tap To Start Button");
    ui.t.Tick();
    engine::GameObject& base = HUDManager::Instance().Joystick()->GetGameObject();
    // Kept because a hidden joystick could still have been moved, which the active flag alone
    // would not reveal.
    const glm::vec2 before = RectOf(base).AnchoredPosition();
    // Goes straight to the event system instead of through the posted queue, which is why the
    // release below can be checked without another tick.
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
    engine::TextBase& label = *hud.LevelText();
    EXPECT_EQ(label.GetText(), "LEVEL 1");
    EXPECT_TRUE(label.GetGameObject().ActiveSelf());

    // The gain is sampled twice: after 0.3 s the counter must be strictly between 0 and 100, and
    // by 0.8 s it must have arrived.
    TavrinSDKSlim::StorageManager::Instance().SetCoinsAmount(100);
    ui.Wait(0.3);
    const int midway = std::stoi(hud.CoinText()->GetText());
    EXPECT_GT(midway, 0) << "a gain counts up";
    EXPECT_LT(midway, 100);
    ui.Wait(0.5);
    EXPECT_EQ(hud.CoinText()->GetText(), "100") << "the counter follows the stored coins";
    // No frame runs before the next check, so a lower amount has to be written to the label
    // immediately, without the count used for gains.
    TavrinSDKSlim::StorageManager::Instance().SetCoinsAmount(40);
    EXPECT_EQ(hud.CoinText()->GetText(), "40") << "spending shows at once";

    GameManager::Instance().StartGame();
    // The label must be hidden by this call itself, before any frame runs.
    GameManager::Instance().LevelCompleted();
    EXPECT_FALSE(label.GetGameObject().ActiveSelf());
    ui.Wait(1.1); // the completed screen opens and the stored level becomes 2
    EXPECT_FALSE(label.GetGameObject().ActiveSelf()) << "hidden on the result screen";
    // It is the reset that brings the label back, not the change of the stored level, which has
    // already happened while the label was still hidden.
    GameManager::Instance().ResetGame();
    EXPECT_TRUE(label.GetGameObject().ActiveSelf());
    EXPECT_EQ(label.GetText(), "LEVEL 2");
}

} // namespace

TEST(HUD, ALevelStartPopsTheBannerForAMoment)
{
    test::GameUiScene ui;
    engine::TextBase* banner = HUDManager::Instance().LevelBanner();
    ASSERT_NE(banner, nullptr);
    // Checked through the hierarchy, so a banner hidden by a parent counts as hidden too.
    EXPECT_FALSE(banner->GetGameObject().ActiveInHierarchy());
    GameManager::Instance().StartGame();
    // Half a second in, the pop must have finished, with the banner at full scale; a second later
    // it must be gone.
    ui.Wait(0.5);
    EXPECT_TRUE(banner->GetGameObject().ActiveInHierarchy());
    EXPECT_NEAR(banner->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    ui.Wait(1.0);
    EXPECT_FALSE(banner->GetGameObject().ActiveInHierarchy());
}

TEST(HudEnergyBar, TheShippedHudBarFollowsThePlayersStore)
{
    test::GameUiScene ui;
    EnergyManager& store = EnergyManager::Instance();
    ASSERT_NE(store.EnergyBar(), nullptr) << "the HUD's bar is wired to the store";
    engine::Image* fill = store.EnergyBar()->FillImage();
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->GetGameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);

    // The expected fill is read from the store, so the test does not depend on how much an item is
    // worth. The check that the store is above zero keeps an empty bar from matching an empty
    // store.
    store.AddEnergyPerItem();
    store.AddEnergyPerItem();
    ui.Wait(1.0); // the fill eases over ChangeEnergyDuration
    EXPECT_GT(store.EnergyCoef(), 0.0f);
    EXPECT_NEAR(fill->FillAmount(), store.EnergyCoef(), 1e-4f);

    // Kick spends the stored energy, and the bar has to follow it down to empty.
    store.Kick();
    ui.Wait(1.0);
    EXPECT_NEAR(fill->FillAmount(), 0.0f, 1e-4f);
}

TEST(ShippedLeaderboard, RowsShowTheLevelsRosterWithFlagsBeforeAnyPoint)
{
    test::GameUiScene ui; // the level has loaded; nobody has scored
    const PlayerManager& scores = PlayerManager::Instance();
    // The loop reads the first three entries, so a shorter roster must stop the test here, before
    // the indexing.
    ASSERT_GE(scores.PlayerData.size(), 3u);
    for (int i = 1; i <= 3; ++i)
    {
        const BestPlayerUI& row = ui.Get<BestPlayerUI>("Leaderboard", "Row " + std::to_string(i));
        // Rows are named from 1 and the roster is indexed from 0, so "Row 1" shows entry 0.
        const PlayerData& entry = scores.PlayerData[static_cast<std::size_t>(i - 1)];
        ASSERT_NE(row.TextLabel(), nullptr);
        // The score part is a literal 0: a row must show its player before the first point is
        // scored.
        EXPECT_EQ(row.TextLabel()->GetText(), entry.Name + " - 0");
        ASSERT_NE(row.FlagLabel(), nullptr) << "a flag badge beside the name";
        EXPECT_EQ(row.FlagLabel()->GetText(), entry.Flag);
    }
}
