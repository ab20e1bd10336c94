// Level set-up: the character and energy counts per level, the walls and colours, the periodic
// spawn's radius rule, the two repeating timers, the collection bookkeeping and the hand-back of
// items to the pool.

#include "support/ShippedAssets.h"
#include "flow/GameBootstrap.h"
#include "core/GameEvents.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "gameplay/EnergyManager.h"
#include "support/ArenaLevelScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace
{
using engine::GameObject;
using test::LevelLayout;

/// `i_Count` points on a line along z, 10 apart, starting at z = `i_Start`.
std::vector<glm::vec3> Row(int i_Count, float i_Start = 10.0f)
{
    std::vector<glm::vec3> out;
    for (int i = 0; i < i_Count; ++i)
        out.emplace_back(0.0f, 0.0f, i_Start + 10.0f * static_cast<float>(i));
    return out;
}

int OccupiedCount(const std::vector<engine::Ref<SpawnPoint>>& i_Points)
{
    int n = 0;
    for (const auto& p : i_Points)
        n += p->IsFree() ? 0 : 1;
    return n;
}

class LevelTest : public ::testing::Test
{
  protected:
    test::ArenaLevelScene s;
    EnergyData& Energy() { return s.config.Energy(); }
    void SetPlayerNumbers(std::vector<int> i_Numbers)
    {
        s.config.Config().Levels.PlayerNumber = std::move(i_Numbers);
    }
};

// The character count reads its table at level - 1, the energy tables at the level itself; both
// repeat their last entry beyond the table.
TEST_F(LevelTest, CharacterAndEnergyCountsPerLevel)
{
    SetPlayerNumbers({3, 4, 5});
    Energy().EnergyInitialNumber = {2, 4, 6};
    Energy().EnergySpawnPeriod = {{1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 3.0f}};
    struct Case
    {
        int level, characters, items;
        float period;
    };
    for (const Case c : {Case{1, 3, 4, 2.0f}, Case{2, 4, 6, 3.0f}, Case{3, 5, 6, 3.0f}, Case{10, 5, 6, 3.0f}})
    {
        s.SetCurrentLevel(c.level);
        Level& level = s.BuildLevel({Row(6), Row(8, -90.0f)});
        EXPECT_EQ(1 + static_cast<int>(level.Bots().size()), c.characters) << "level " << c.level;
        EXPECT_EQ(OccupiedCount(level.PlayerSpawnPoints()), c.characters) << "level " << c.level;
        EXPECT_EQ(static_cast<int>(level.EnergyItems().size()), c.items) << "level " << c.level;
        EXPECT_EQ(OccupiedCount(level.EnergySpawnPoints()), c.items) << "level " << c.level;
        EXPECT_FLOAT_EQ(level.SpawnEnergyItemsTween().Duration(false), c.period) << "level " << c.level;
        level.GetGameObject().SetActive(false); // hands its items back before it goes
        s.t.Scene().DestroyImmediate(level.GetGameObject());
    }
}

TEST_F(LevelTest, SinglePlayerLevelPlacesWallsColoursAndTheCharacter)
{
    SetPlayerNumbers({1});
    Level& level = s.BuildLevel({{glm::vec3(0, 2, 3)}, Row(3), 2.0f});
    GameObject& root = level.GetGameObject();

    EXPECT_TRUE(level.Bots().empty());
    ASSERT_NE(level.Player(), nullptr);
    GameObject& player = level.Player()->GetGameObject();
    EXPECT_EQ(player.Parent(), root.FindChild("Players"));
    EXPECT_EQ(player.GetTransform().Position(), glm::vec3(0, 2, 3));
    EXPECT_EQ(level.PlayerSpawnPoints()[0]->SpawnedObject(), &player);
    EXPECT_EQ(level.Player()->Id, 0);
    EXPECT_FALSE(level.PlayerSpawnPoints()[0]->Renderer()->Enabled()) << "markers hide once enabled";

    // d = InvisibleWallsOffset (0.5) + half the right wall's width (2).
    const engine::Transform& right = root.FindChild("Right Invisible Wall")->GetTransform();
    const engine::Transform& left = root.FindChild("Left Invisible Wall")->GetTransform();
    EXPECT_EQ(right.Position(), glm::vec3(1.5f, 0, 0));
    EXPECT_EQ(left.Position(), glm::vec3(-1.5f, 0, 0));
    EXPECT_EQ(left.LocalScale(), glm::vec3(2, 20, 40));

    const VisualsData& palette = s.config.Config().Player.Customization.PlayerVisuals[0];
    EXPECT_EQ(root.FindChild("Background")->GetComponent<engine::SpriteRenderer>()->GetColor(),
              palette.CellsColor);
    const engine::MaterialPtr borders =
        engine::MaterialLibrary::Current().Find("materials/arena/Borders.json");
    const engine::MaterialPtr items =
        engine::MaterialLibrary::Current().Find("materials/arena/EnergyItem.json");
    ASSERT_TRUE(borders && items);
    EXPECT_EQ(borders->MainColor(), palette.BordersColor);
    EXPECT_EQ(items->MainColor(), palette.PlayerColor);
    EXPECT_EQ(level.EnergyItems()[0]->Renderer()->SharedMaterial(), items)
        << "every item shares the tinted material";
}

TEST_F(LevelTest, PeriodicSpawnTakesTheFirstFreePointStrictlyBeyondTheRadius)
{
    SetPlayerNumbers({1});
    Energy().EnergyInitialNumber = {0, 0};
    Energy().BlockSpawnRadius = 4.0f;
    // Distances count from the player's centre, pinned here at the origin (no frame runs in between to
    // move it). Points in stored order: inside the radius, exactly on it, beyond it twice.
    Level& level =
        s.BuildLevel({{glm::vec3(0, 0, -2)},
                      {glm::vec3(0, 3, 0), glm::vec3(0, 0, 4), glm::vec3(0, 0, -4.5f), glm::vec3(0, 6, 0)}});
    // Unrotated, so that the pinned centre reads back exactly.
    level.Player()->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    level.Player()->Center()->GetTransform().SetPosition(glm::vec3(0.0f));
    ASSERT_EQ(level.Player()->Center()->GetTransform().Position(), glm::vec3(0.0f));
    const auto& points = level.EnergySpawnPoints();
    ASSERT_TRUE(level.EnergyItems().empty());

    level.spawnEnergyPoint(-1);
    ASSERT_EQ(level.EnergyItems().size(), 1u);
    EXPECT_FALSE(points[2]->IsFree()) << "the first point beyond the radius";
    EXPECT_EQ(level.EnergyItems()[0]->CurrentSpawnPoint(), points[2].Get());
    EXPECT_EQ(level.EnergyItems()[0]->GetGameObject().Parent(), level.GetGameObject().FindChild("Energy"));
    EXPECT_EQ(level.EnergyItems()[0]->GetTransform().Position(), glm::vec3(0, 0, -4.5f));

    level.spawnEnergyPoint(-1);
    EXPECT_FALSE(points[3]->IsFree());
    level.spawnEnergyPoint(-1);
    EXPECT_EQ(level.EnergyItems().size(), 2u) << "points within or at the radius never qualify";
    EXPECT_TRUE(points[0]->IsFree());
    EXPECT_TRUE(points[1]->IsFree());
}

TEST_F(LevelTest, InitializingAgainReplacesBothTimers)
{
    SetPlayerNumbers({1});
    Energy().EnergyInitialNumber = {0, 0};
    Level& level = s.BuildLevel({{glm::vec3(0.0f)}, Row(8)});
    const engine::Tween pointers = level.UpdatePointersTween();
    const engine::Tween spawner = level.SpawnEnergyItemsTween();
    ASSERT_TRUE(pointers.IsActive() && spawner.IsActive());
    EXPECT_FLOAT_EQ(pointers.Duration(false), 0.1f);

    s.t.TickUntil(0.5);
    level.initialize();
    EXPECT_FALSE(pointers.IsActive());
    EXPECT_FALSE(spawner.IsActive());
    EXPECT_TRUE(level.UpdatePointersTween().IsActive());
    EXPECT_TRUE(level.SpawnEnergyItemsTween().IsActive());

    s.t.TickUntil(3.6); // the new spawner fires at 1.5, 2.5 and 3.5
    EXPECT_EQ(level.EnergyItems().size(), 3u) << "one spawner, not two";
}

// Any collected item refreshes the player's energy area (its percentage label punches as it
// changes); only the level's own leave its list.
TEST_F(LevelTest, CollectionBookkeepingCountsEachItemOnceAndKnowsItsOwn)
{
    SetPlayerNumbers({1});
    Energy().EnergyInitialNumber = {2, 2};
    Energy().EnergySpawnPeriod = {{100.0f, 100.0f}}; // no periodic spawn during the test
    Level& level = s.BuildLevel({{glm::vec3(0, 0, -30)}, {glm::vec3(0, 0, 10), glm::vec3(0, 0, 20)}});
    ASSERT_EQ(level.EnergyItems().size(), 2u);
    EnergyItem& first = *level.EnergyItems()[0];
    EnergyItem& second = *level.EnergyItems()[1];
    SpawnPoint* firstPoint = first.CurrentSpawnPoint();
    const engine::ObjectRef label(level.Player()->GetGameObject().FindPath("Center/Label/EnergyPercent"));
    ASSERT_TRUE(label);
    s.t.TickUntil(0.5);
    ASSERT_FALSE(engine::Tweens().IsTweening(label));
    std::vector<bool> refreshed; // whether the label was punched when each OnCollect had been handled
    EnergyItem::OnCollect.Add(this,
                              [&](EnergyItem&) { refreshed.push_back(engine::Tweens().IsTweening(label)); });

    TavrinSDKSlim::GameManagerV1::GameEvents::OnLevelStarted.Raise(); // level items become collectable
    EnergyCollector& collector = s.MakeCollector(first.GetTransform().Position());
    s.t.TickUntil(1.0);
    EXPECT_EQ(refreshed, std::vector<bool>{true});
    ASSERT_EQ(level.EnergyItems().size(), 1u);
    EXPECT_EQ(level.EnergyItems()[0].Get(), &second);
    EXPECT_TRUE(firstPoint->IsFree());
    EXPECT_TRUE(s.IsPooled(first));

    s.t.TickUntil(2.0); // the punch is over
    EnergyItem& scattered = s.DequeueItem(collector.GetTransform().Position());
    scattered.SpawnFromCharacter();
    s.t.TickUntil(3.0);
    EXPECT_EQ(refreshed, (std::vector<bool>{true, true}));
    EXPECT_EQ(level.EnergyItems().size(), 1u) << "a scattered item was never the level's";
    EXPECT_TRUE(s.IsPooled(scattered));
    EnergyItem::OnCollect.Remove(this);
}

// The pointer refresh keeps the living bots whose root is near the player's root and orders them by
// their distance from the player's centre; ties keep id order.
TEST_F(LevelTest, PointerTargetsAreTheNearLivingBotsNearestFirst)
{
    SetPlayerNumbers({5});
    s.config.Config().Player.Customization.Pointer.MinMaxDistance = {5.0f, 50.0f};
    Level& level = s.BuildLevel({Row(5, -100.0f), Row(4)});
    GameObject& player = level.Player()->GetGameObject();
    // Unrotated, so that the pinned centre reads back exactly and the tie below is a tie.
    player.GetTransform().SetPositionAndRotation(glm::vec3(0, 0, -20), glm::quat(1, 0, 0, 0));
    level.Player()->Center()->GetTransform().SetPosition(glm::vec3(0.0f));
    // By id: root distances from the player 30, 23, 55 (too far) and 17; centre distances 10, 3, 35, 3.
    const float z[] = {10.0f, 3.0f, 35.0f, -3.0f};
    const auto& bots = level.Bots();
    ASSERT_EQ(bots.size(), 4u);
    for (std::size_t i = 0; i < bots.size(); ++i)
        bots[i]->GetTransform().SetPosition(glm::vec3(0, 0, z[i]));

    auto ids = [&]
    {
        std::vector<int> out;
        for (const auto& bot : level.PointerTargets())
            out.push_back(bot->Id);
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<int>{2, 4, 1}));
    bots[1]->IsDead = true;
    EXPECT_EQ(ids(), (std::vector<int>{4, 1})) << "dead bots get no pointer";
}

TEST_F(LevelTest, DisablingReturnsTheLevelsItemsToThePool)
{
    SetPlayerNumbers({1});
    Energy().EnergyInitialNumber = {3, 3};
    Level& level = s.BuildLevel({{glm::vec3(0.0f)}, Row(3)});
    std::vector<EnergyItem*> items;
    for (const auto& item : level.EnergyItems())
        items.push_back(item.Get());
    EnergyItem& scattered = s.DequeueItem(glm::vec3(0, 5, 0));
    scattered.GetGameObject().SetParent(level.GetGameObject().FindChild("Energy"));

    level.GetGameObject().SetActive(false);
    for (EnergyItem* item : items)
    {
        EXPECT_TRUE(s.IsPooled(*item));
        EXPECT_FALSE(item->GetGameObject().ActiveSelf());
        EXPECT_FALSE(item->GetGameObject().IsChildOf(level.GetGameObject()));
    }
    EXPECT_FALSE(s.IsPooled(scattered)) << "the game reset brings scattered items back";
    EXPECT_FALSE(EnergyItem::OnCollect.Contains(&level));
}

// The game flow resets (the pool takes every item back), brings the next level up, and destroys the
// old level at the end of that frame: the old level must not take back what the new one now holds.
TEST_F(LevelTest, AnOldLevelGoingAfterAResetLeavesTheNextLevelsItemsAlone)
{
    SetPlayerNumbers({1});
    Energy().EnergyInitialNumber = {3, 3};
    Level& old = s.BuildLevel({{glm::vec3(0.0f)}, Row(3)}, "Old");
    TavrinSDKSlim::GameManagerV1::GameEvents::OnGameReset.Raise();
    Level& next = s.BuildLevel({{glm::vec3(0.0f)}, Row(3)}, "Next");
    std::set<const EnergyItem*> reused;
    for (const auto& item : old.EnergyItems())
        reused.insert(item.Get());
    for (const auto& item : next.EnergyItems())
        EXPECT_TRUE(reused.contains(item.Get())) << "the pool hands the same items out";

    s.t.Scene().Destroy(old.GetGameObject());
    s.t.Tick();
    ASSERT_EQ(next.EnergyItems().size(), 3u);
    for (const auto& item : next.EnergyItems())
    {
        EXPECT_TRUE(item->GetGameObject().ActiveInHierarchy());
        EXPECT_TRUE(item->GetGameObject().IsChildOf(next.GetGameObject()));
    }
}

TEST_F(LevelTest, DisablingWithoutAPoolManagerDoesNothing)
{
    SetPlayerNumbers({1});
    Energy().EnergyInitialNumber = {2, 2};
    Level& level = s.BuildLevel({{glm::vec3(0.0f)}, Row(2)});
    s.t.Scene().DestroyImmediate(s.pool->GetGameObject()); // as when the application shuts down
    level.GetGameObject().SetActive(false);
    for (const auto& item : level.EnergyItems())
        EXPECT_TRUE(item->GetGameObject().IsChildOf(level.GetGameObject()));
    EXPECT_TRUE(EnergyItem::OnCollect.Contains(&level)) << "not even the unsubscription";
    EnergyItem::OnCollect.Remove(&level);
}

// The shipped arenas: each one loads, holds enough spawn points for its own level's roster (the
// roster of level n plays in the arena of level n) and the largest energy count, and stores exactly
// the lists its authoring step gathers.
TEST_F(LevelTest, ShippedLevelsLoadWithEnoughSpawnPoints)
{
    const std::shared_ptr<GameConfig> shipped =
        LoadGameConfig(test::ShippedAssetDir() + "/config/GameConfig.json");
    const auto& players = shipped->Levels.PlayerNumber;
    const auto& energy = shipped->Player.Energy.EnergyInitialNumber;
    const std::size_t mostItems = static_cast<std::size_t>(*std::max_element(energy.begin(), energy.end()));

    GameObject& shelf = s.t.Scene().CreateObject("Shelf");
    shelf.SetActive(false); // copies wake nothing here: only their authored state is looked at
    std::set<std::string> names;
    ASSERT_GE(shipped->Levels.Levels.size(), 5u);
    ASSERT_EQ(players.size(), shipped->Levels.Levels.size());
    for (std::size_t index = 0; index < shipped->Levels.Levels.size(); ++index)
    {
        const TavrinSDKSlim::AssetPath& path = shipped->Levels.Levels[index];
        const auto mostCharacters = static_cast<std::size_t>(players[index]);
        const std::shared_ptr<const engine::Template> level = s.library.Load(path.Path());
        EXPECT_TRUE(level->Warnings().empty()) << path.Path() << ": " << level->Warnings().front();
        names.insert(level->Name());
        Level& copy = *engine::Instantiate(*level, &shelf).GetComponent<Level>();
        const auto authoredPlayers = copy.PlayerSpawnPoints();
        const auto authoredEnergy = copy.EnergySpawnPoints();
        EXPECT_GE(authoredPlayers.size(), mostCharacters) << path.Path();
        EXPECT_GE(authoredEnergy.size(), mostItems) << path.Path();

        copy.SetRefs();
        EXPECT_EQ(copy.PlayerSpawnPoints(), authoredPlayers) << path.Path();
        EXPECT_EQ(copy.EnergySpawnPoints(), authoredEnergy) << path.Path();
        for (const auto& point : authoredEnergy)
            EXPECT_NEAR(point->GetTransform().Position().x, 0.0f, 1e-6f);
    }
    EXPECT_EQ(names.size(), shipped->Levels.Levels.size()) << "every level is its own arena";
}

// The whole game scene over several level loads: every energy item the pool has handed out is one of
// the live level's, active and under it, and the replaced levels are gone.
TEST(LevelFlowTest, EveryHandedOutItemBelongsToTheLiveLevelAcrossLoads)
{
    test::TestEngine t;
    t.Physics();
    TavrinSDKSlim::BuildGameScene(t.engine);
    t.Tick(); // the first level loads
    GameManager& game = GameManager::Instance();
    TavrinSDKSlim::PoolManager& pool = TavrinSDKSlim::PoolManager::Instance();
    std::vector<engine::Ref<GameObject>> replaced;

    for (int load = 0; load < 4; ++load)
    {
        game.StartGame();
        t.engine.TickFor(4.0); // a periodic spawn or more
        GameObject* live = game.CurrentLevel.Get();
        ASSERT_NE(live, nullptr);
        const Level& level = *live->GetComponent<Level>();
        const auto& handedOut = pool.ActiveObjects[TavrinSDKSlim::ePoolType::Energy];
        EXPECT_EQ(handedOut.size(), level.EnergyItems().size()) << "load " << load;
        EXPECT_GT(level.EnergyItems().size(),
                  static_cast<std::size_t>(GameConfig::Get().Player.Energy.GetEnergyInitialNumber()));
        for (const auto& item : level.EnergyItems())
        {
            EXPECT_TRUE(item->GetGameObject().ActiveInHierarchy()) << "load " << load;
            EXPECT_TRUE(item->GetGameObject().IsChildOf(*live)) << "load " << load;
        }
        for (const auto& old : replaced)
            EXPECT_FALSE(old) << "a replaced level is destroyed";
        replaced.emplace_back(live);
        if (load % 2 == 0)
            game.SimulateNextLevel();
        else
            game.ResetGame();
        t.Tick(); // the old level goes at the end of this frame
    }
}

} // namespace
