// The camera manager: the pull-back with energy and the retargeting at every level load; and the
// game scene's wiring of the camera, score, leaderboard and pointer objects.

#include "flow/GameBootstrap.h"
#include "core/GameEvents.h"
#include "core/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/BotPointer.h"
#include "gameplay/BotPointerManager.h"
#include "gameplay/CameraManager.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerManager.h"
#include "support/ArenaLevelScene.h"
#include "support/ScopedScreen.h"
#include "support/ScoreScene.h"
#include "gameplay/BestPlayerUI.h"
#include "gameplay/BestPlayersControllerUI.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using TavrinSDKSlim::GameManagerV1::GameEvents;
using test::ScoreScene;

/// A main camera with the follow offset (10, 1, 2) and the camera manager over it; the pull-back goes
/// from 10 (no energy) to 30 (full) in 0.5 s.
struct CameraRig
{
    CameraRig()
    {
        EnergyData& energy = scene.Config().Player.Energy;
        energy.CameraScaleUpPosition = {10.0f, 30.0f};
        energy.ScaleUpDuration = 0.5f;
        engine::GameObject& eye = scene.t.Scene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<engine::Camera>();
        camera->SetFollowOffset({10.0f, 1.0f, 2.0f});
        manager = &scene.t.Scene().CreateObject("CameraManager").AddComponent<CameraManager>();
    }
    float Distance() const { return camera->FollowOffset().x; }
    /// Runs frames until `i_Seconds` more of real time have passed.
    void Run(double i_Seconds) { scene.t.TickUntil(scene.t.Clock().UnscaledTime() + i_Seconds); }

    ScoreScene scene;
    engine::Camera* camera = nullptr;
    CameraManager* manager = nullptr;
};

// OutQuad, the default ease, is 1 - (1 - t)^2: three quarters of the way at half time.
constexpr float k_HalfTimeFraction = 0.75f;

TEST(CameraManagerTest, PullsBackWithEnergyOverTheScaleUpDuration)
{
    const struct
    {
        float energy;
        float distance;
    } cases[] = {{0.0f, 10.0f}, {0.25f, 15.0f}, {0.5f, 20.0f}, {1.0f, 30.0f}, {1.5f, 30.0f}, {-1.0f, 10.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("energy " + std::to_string(c.energy));
        CameraRig rig;
        ASSERT_EQ(rig.manager->Transposer(), rig.camera) << "the main camera is its own follow rig";
        rig.manager->CollectEnergy(c.energy);
        EXPECT_FLOAT_EQ(rig.Distance(), 10.0f) << "nothing moves in the call";
        rig.Run(0.25);
        EXPECT_NEAR(rig.Distance(), 10.0f + (c.distance - 10.0f) * k_HalfTimeFraction, 1e-3f);
        rig.Run(0.3);
        EXPECT_FLOAT_EQ(rig.Distance(), c.distance);
        EXPECT_EQ(rig.camera->FollowOffset().y, 1.0f) << "only the distance from the arena changes";
        EXPECT_EQ(rig.camera->FollowOffset().z, 2.0f);
    }
}

TEST(CameraManagerTest, ANewPullBackStartsWhereTheRunningOneHadGot)
{
    CameraRig rig;
    rig.manager->CollectEnergy(1.0f);
    rig.Run(0.25);
    const float reached = rig.Distance();
    ASSERT_NEAR(reached, 25.0f, 1e-3f);

    rig.manager->CollectEnergy(0.0f); // the energy was spent: back toward 10
    rig.Run(0.25);
    EXPECT_NEAR(rig.Distance(), reached + (10.0f - reached) * k_HalfTimeFraction, 1e-3f);
    rig.Run(0.3);
    EXPECT_FLOAT_EQ(rig.Distance(), 10.0f) << "the first pull-back no longer pulls";
}

TEST(CameraManagerTest, ThePullBackRunsOnGameTime)
{
    CameraRig rig;
    rig.scene.t.Clock().SetTimeScale(0.5f);
    rig.manager->CollectEnergy(1.0f);
    rig.Run(0.5); // 0.25 s of game time
    EXPECT_NEAR(rig.Distance(), 25.0f, 1e-3f);
    rig.Run(0.55);
    EXPECT_FLOAT_EQ(rig.Distance(), 30.0f);
}

TEST(CameraManagerTest, EachLoadedLevelPointsTheRigAtItsPlayersCentre)
{
    test::ArenaLevelScene arena;
    engine::GameObject& eye = arena.t.Scene().CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetFollowOffset({14.0f, 0.0f, 0.0f});
    arena.t.Scene().CreateObject("CameraManager").AddComponent<CameraManager>();
    GameManager& game = arena.MakeGameManager(TavrinSDKSlim::GameManagerV1::eGameState::Idle);

    const test::LevelLayout layout{{{0, 2, 3}, {0, 4, -6}, {0, 6, 9}}, {{0, 1, 1}, {0, 1, -1}}};
    for (int load = 0; load < 2; ++load)
    {
        SCOPED_TRACE("load " + std::to_string(load));
        Level& level = arena.BuildLevel(layout, "Level " + std::to_string(load));
        game.CurrentLevel = &level.GetGameObject();
        GameEvents::OnLevelLoaded.Raise();

        engine::GameObject* center = level.Player()->Center();
        ASSERT_NE(center, nullptr);
        EXPECT_EQ(camera.FollowTarget().Get(), center);
        EXPECT_EQ(camera.LookAtTarget().Get(), center);
        arena.t.Tick();
        // The view keeps to the arena's walls (none here) and frames the nearest rival: the followed
        // point is the shifted and clamped centre, the offset lengthened by the framing.
        const glm::vec3 target = camera.FocusFor(center->GetTransform().Position());
        const glm::vec3 at = camera.GetTransform().Position();
        EXPECT_NEAR(glm::distance(at, target + camera.EffectiveOffset()), 0.0f, 1e-4f)
            << "snapped onto the new target";
        EXPECT_NEAR(glm::dot(camera.GetTransform().Forward(), glm::normalize(target - at)), 1.0f, 1e-5f);
        arena.t.Scene().Destroy(level.GetGameObject());
    }
}

// While a level is played, a rival the plain follow would leave off screen is brought into view, as
// far in as the margin (0.2 of the view's half size: a tenth of the screen) or the walls allow, by
// shifting the focus toward it and pulling back only when the shift cannot hold both; the player keeps
// to the middle half of the view, and the view never outgrows the arena. Two characters, so the rival
// is the other spawn point whichever one the player draws.
TEST(CameraManagerTest, TheNearestLivingRivalIsFramedWithThePlayer)
{
    const struct
    {
        const char* name;
        int width, height;
        glm::vec3 rival;  // from the player's spawn point
        glm::vec2 arena;  // half height and half width of a kept area around the origin, or none
        bool reachable;
    } cases[] = {
        // At the follow distance 8 a portrait view spans 9.2 units up and 5.2 across.
        {"beside, in portrait", 540, 960, {0, 0, 4.5f}, {}, true},
        {"above, in portrait", 540, 960, {0, 7, 0}, {}, true},
        {"across and above: pulled back", 540, 960, {0, 4, 5}, {}, true},
        {"against a wall of the arena", 540, 960, {0, 1, 5}, {8, 6}, true},
        {"in an arena too short to pull back in", 540, 960, {0, 1, 5}, {5, 6}, false},
        {"above, in landscape", 1280, 720, {0, 6, 2}, {}, true},
        {"out of reach", 540, 960, {0, 0, 30}, {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        test::ScopedScreen screen(c.width, c.height);
        test::ArenaLevelScene arena;
        arena.config.Config().Levels.PlayerNumber = {2};
        arena.config.Config().Player.Energy.EnergyInitialNumber = {0};
        engine::GameObject& eye = arena.t.Scene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.SetFollowOffset({8.0f, 0.0f, 0.0f});
        camera.SetDamping(0.3f);
        arena.t.Scene().CreateObject("CameraManager").AddComponent<CameraManager>();
        GameManager& game = arena.MakeGameManager(TavrinSDKSlim::GameManagerV1::eGameState::Idle);

        // In an arena the points lie 1 unit inside its left end, the rival side's 5 units on.
        const bool walled = c.arena != glm::vec2(0.0f);
        const glm::vec3 from = walled ? glm::vec3(0, -1, 1.0f - c.arena.y) : glm::vec3(0.0f);
        Level& level = arena.BuildLevel({{from, from + c.rival}, {}});
        game.CurrentLevel = &level.GetGameObject();
        GameEvents::OnLevelLoaded.Raise();
        if (walled) camera.SetKeptArea({-1, -c.arena.x, -c.arena.y}, {1, c.arena.x, c.arena.y});
        ASSERT_EQ(level.Bots().size(), 1u);
        const engine::GameObject* player = level.Player()->Center();
        const engine::GameObject* rival = level.Bots()[0]->Center();

        const auto inView = [&](const engine::GameObject* i_Object, float i_Margin)
        {
            const glm::vec3 v = camera.WorldToViewportPoint(i_Object->GetTransform().Position());
            return v.z > 0.0f && v.x > i_Margin && v.x < 1.0f - i_Margin && v.y > i_Margin && v.y < 1.0f - i_Margin;
        };
        // Before the level is played the camera follows plainly and shows where that leaves the rival.
        arena.t.engine.TickFor(1.0);
        EXPECT_TRUE(inView(player, 0.0f));
        EXPECT_FALSE(inView(rival, 0.0f)) << "the case must need framing";
        EXPECT_EQ(camera.FramingDistance(), 0.0f);

        game.GameState = TavrinSDKSlim::GameManagerV1::eGameState::Playing;
        arena.t.engine.TickFor(2.0);
        // The player stays in the middle half of the view, unless a wall holds the view back.
        EXPECT_TRUE(inView(player, walled ? 0.05f : 0.24f));
        if (c.reachable)
            EXPECT_TRUE(inView(rival, 0.09f)) << "inside by the margin or the wall's distance";
        else
            EXPECT_FALSE(inView(rival, 0.0f));
        EXPECT_EQ(camera.FollowOffset(), glm::vec3(8.0f, 0.0f, 0.0f)) << "the pull-back's offset is left alone";
        EXPECT_LE(camera.FramingDistance(), 8.0f * 0.5f + 1e-4f) << "the reach caps the pull-back";
        if (walled)
        {
            EXPECT_LE((8.0f + camera.FramingDistance()) * std::tan(glm::radians(30.0f)), c.arena.x + 1e-3f)
                << "the view never grows taller than the arena";
        }

        // A dead rival is framed no more: the camera goes back to following the player plainly.
        level.Bots()[0]->IsDead = true;
        arena.t.engine.TickFor(2.0);
        EXPECT_NEAR(glm::length(camera.FramingShift()), 0.0f, 1e-3f);
        EXPECT_NEAR(camera.FramingDistance(), 0.0f, 1e-3f);
    }
}

// =============================================================================================
// The game scene
// =============================================================================================

TEST(GameSceneTest, CamerasScoreLeaderboardAndPointersAreWired)
{
    test::TestEngine t;
    TavrinSDKSlim::BuildGameScene(t.engine); // woken, not yet ticked: no level is loaded

    CameraManager& cameras = CameraManager::Instance();
    ASSERT_NE(cameras.MainCamera(), nullptr);
    EXPECT_TRUE(cameras.MainCamera()->GetGameObject().CompareTag("MainCamera"));
    ASSERT_NE(cameras.UICamera(), nullptr);
    EXPECT_EQ(cameras.UICamera()->GetGameObject().Name(), "Camera UI");
    EXPECT_EQ(cameras.Transposer(), cameras.MainCamera());

    EXPECT_NE(PlayerManager::Instance().CompleteParticles(), nullptr);
    EXPECT_FALSE(PlayerManager::Instance().CompleteParticles()->IsPlaying());

    auto* board = t.Scene().FindObjectOfType<BestPlayersControllerUI>();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->BestPlayers().empty());
    std::vector<BestPlayerUI*> rows;
    for (const auto& row : board->BestPlayers())
        rows.push_back(row.Get());
    rows.push_back(board->PlayerRow());
    for (BestPlayerUI* row : rows)
    {
        ASSERT_NE(row, nullptr);
        EXPECT_NE(row->TextLabel(), nullptr) << row->Name();
        EXPECT_NE(row->Panel(), nullptr) << row->Name();
    }
    const int fewest = *std::min_element(GameConfig::Get().Levels.PlayerNumber.begin(),
                                         GameConfig::Get().Levels.PlayerNumber.end());
    EXPECT_LE(static_cast<int>(board->BestPlayers().size()), fewest) << "every level fills every row";

    BotPointerManager& pointers = BotPointerManager::Instance();
    const engine::Canvas* canvas = pointers.GetGameObject().GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr) << "pointers are placed in screen pixels under a screen-space canvas";
    EXPECT_TRUE(canvas->IsScreenSpace());

    engine::GameObject* pooled =
        TavrinSDKSlim::PoolManager::Instance().Dequeue(TavrinSDKSlim::ePoolType::BotPointer);
    ASSERT_NE(pooled, nullptr);
    const BotPointer* pointer = pooled->GetComponent<BotPointer>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_NE(pointer->Scaler(), nullptr);
    EXPECT_NE(pointer->ArrowImage(), nullptr);
    EXPECT_EQ(pointer->Scaler()->LocalScale(), glm::vec3(0.0f)) << "a pointer grows in when first shown";
}

} // namespace

namespace
{

TEST(GameSceneTest, EachLoadRebuildsRosterPointersAndTargetAndKillingEveryBotWinsTheLevel)
{
    test::TestEngine t;
    TavrinSDKSlim::BuildGameScene(t.engine);
    CameraManager& cameras = CameraManager::Instance();
    PlayerManager& scores = PlayerManager::Instance();
    BotPointerManager& pointers = BotPointerManager::Instance();
    GameManager& game = GameManager::Instance();

    const auto expectLevelWired = [&]
    {
        const Level* level = game.CurrentLevel->GetComponent<Level>();
        ASSERT_NE(level, nullptr);
        const std::vector<engine::Ref<Bot>>& bots = level->Bots();
        ASSERT_EQ(static_cast<int>(bots.size()) + 1, GameConfig::Get().Levels.GetPlayerNumber());
        ASSERT_EQ(scores.PlayerData.size(), bots.size() + 1);
        ASSERT_EQ(pointers.Pointers().size(), bots.size());
        for (std::size_t j = 0; j < bots.size(); ++j)
        {
            EXPECT_EQ(scores.PlayerData[j + 1].Id, bots[j]->Id);
            EXPECT_EQ(bots[j]->Id, static_cast<int>(j) + 1);
            EXPECT_EQ(pointers.Pointers()[j]->TrackedBot(), bots[j].Get());
        }
        EXPECT_EQ(cameras.MainCamera()->FollowTarget().Get(), level->Player()->Center());
    };

    t.Tick(); // the first frame loads the stored level
    expectLevelWired();

    game.StartGame();
    t.engine.TickFor(0.5); // pointer refreshes run meanwhile
    const std::vector<engine::Ref<Bot>> bots = game.CurrentLevel->GetComponent<Level>()->Bots();
    for (const engine::Ref<Bot>& bot : bots)
        for (int hit = 0; hit < 100 && !bot->IsDead; ++hit)
            bot->TakeDamageByKick(1.0f, 0);
    EXPECT_EQ(game.GameState, TavrinSDKSlim::GameManagerV1::eGameState::Finished);
    EXPECT_EQ(scores.PlayerData[0].Score, static_cast<int>(bots.size()));
    EXPECT_EQ(scores.KilledEnemyNumber(), static_cast<int>(bots.size()));

    t.engine.TickFor(1.5); // the completed screen's delay raises the stored level
    game.ResetGame();
    t.Tick();
    expectLevelWired();
    EXPECT_EQ(scores.KilledEnemyNumber(), 0);
    std::size_t handedOut =
        TavrinSDKSlim::PoolManager::Instance().ActiveObjects[TavrinSDKSlim::ePoolType::BotPointer].size();
    EXPECT_EQ(handedOut, pointers.Pointers().size()) << "the previous level's pointers are back in the pool";
}

} // namespace
