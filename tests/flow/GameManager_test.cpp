/*
 * Builds the real game scene on a test engine, calls the game manager's operations directly and
 * checks the state, the stored counters and the order of the events raised. The fixture's tests
 * begin after one frame, with the first level loaded and its event already in the log, so those
 * that read the log take that entry first. The launch tests instead fill or copy a key-value store
 * and must hand it to the engine before the scene is built, since the launch reads its counters
 * from there.
 */
#include "flow/GameBootstrap.h"
#include "flow/GameManager.h"
#include "core/StorageManager.h"
#include "analytics/RemoteSettingsManager.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/tween/Tween.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace
{
using TavrinSDKSlim::StorageManager;
using TavrinSDKSlim::GameManagerV1::eGameState;
using TavrinSDKSlim::GameManagerV1::GameEvents;

// Records every static game event by name, in raise order.
class EventLog
{
  public:
    // Each listener is keyed by this object's address and captures it, so a log must stay where it
    // was constructed.
    EventLog()
    {
        for (const auto& e : GameEvents::All()) e.event->Add(this, [this, n = e.name] { names.push_back(n); });
    }
    // The events are static and outlive the log; a listener left behind would write into a dead
    // object.
    ~EventLog()
    {
        for (const auto& e : GameEvents::All()) e.event->Remove(this);
    }
    std::vector<std::string> Take()
    {
        auto out = names;
        names.clear();
        return out;
    }
    std::vector<std::string> names;
};

using Names = std::vector<std::string>;

class GameFlowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        TavrinSDKSlim::BuildGameScene(t.engine);
        t.Tick(); // first frame: the level loads
    }
    GameManager& Game() { return GameManager::Instance(); }
    StorageManager& Storage() { return StorageManager::Instance(); }

    // Declared before the engine so that it is destroyed after it: an event raised while the
    // engine shuts down still finds a live log.
    EventLog log;
    test::TestEngine t;
};

TEST_F(GameFlowTest, WinAdvancesTheLevelOnlyAfterTheRealTimeDelay)
{
    EXPECT_EQ(log.Take(), Names{"OnLevelLoaded"});
    EXPECT_EQ(Storage().CurrentLevel(), 1);
    Game().StartGame();
    Game().LevelCompleted();
    EXPECT_EQ(log.Take(), (Names{"OnLevelStarted", "OnLevelCompleted"}));
    EXPECT_EQ(Game().GameState, eGameState::Finished);

    t.Clock().SetTimeScale(0.0f); // the delay runs on real time
    // 0.95 s is just short of the delay and the further 0.1 s carries it past, which pins the
    // delay to about one second.
    t.TickUntil(t.Clock().UnscaledTime() + 0.95);
    EXPECT_EQ(Storage().CurrentLevel(), 1);
    t.TickUntil(t.Clock().UnscaledTime() + 0.1);
    EXPECT_EQ(Storage().CurrentLevel(), 2);
    EXPECT_EQ(Storage().HighScoreLevel(), 2);
    EXPECT_EQ(Storage().TotalGameWins(), 1);

    Game().ResetGame();
    EXPECT_EQ(log.Take(), (Names{"OnGameReset", "OnLevelLoaded"}));
    EXPECT_EQ(Game().GameState, eGameState::Idle);
    EXPECT_EQ(t.Clock().TimeScale(), 1.0f) << "a reset restores the time scale";
    EXPECT_EQ(Storage().CurrentLevel(), 2) << "the reset loads the next level";
}

TEST_F(GameFlowTest, LossWithoutReviveAndAttemptCounters)
{
    log.Take();
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        Game().StartGame();
        Game().GameOver(true);
        EXPECT_EQ(Game().GameState, eGameState::GameOver);
        EXPECT_EQ(Storage().CurrentLevelAttempts(), attempt);
        EXPECT_EQ(Storage().TotalAttempts(), attempt);
        // No revive screen is open, so the failed screen would open; the level stays.
        Game().ResetGame();
    }
    EXPECT_EQ(log.Take(), (Names{"OnLevelStarted", "OnLevelFailedNoContinue", "OnGameReset", "OnLevelLoaded",
                                 "OnLevelStarted", "OnLevelFailedNoContinue", "OnGameReset", "OnLevelLoaded"}));
    EXPECT_EQ(Storage().CurrentLevel(), 1);
    EXPECT_FALSE(Storage().IsFirstAttempt());

    Game().StartGame();
    Game().LevelCompleted();
    t.engine.TickFor(1.1);
    EXPECT_EQ(Storage().CurrentLevel(), 2);
    EXPECT_EQ(Storage().CurrentLevelAttempts(), 0) << "a new level starts its attempts from zero";
    EXPECT_EQ(Storage().TotalAttempts(), 2);
}

TEST_F(GameFlowTest, ReviveIsOfferedOncePerLevel)
{
    log.Take();
    TavrinSDKSlim::RemoteSettingsManager::SetMaxContinueAmount(1);
    Game().StartGame();
    Game().GameOver(false);
    EXPECT_EQ(Game().GameState, eGameState::GamePreOver);
    // With a limit of 1, the first loss finds no continue used and offers one; this call raises
    // the count to 1, so the same GameOver(false) below ends the game.
    Game().LevelContinue();
    EXPECT_EQ(Game().CurrContinueAmount, 1);
    Game().GameOver(false);
    EXPECT_EQ(Game().GameState, eGameState::GameOver);
    EXPECT_EQ(log.Take(), (Names{"OnLevelStarted", "OnLevelFailed", "OnLevelContinue", "OnLevelFailedNoContinue"}));
}

TEST_F(GameFlowTest, PauseTestsTheStateButAlwaysRaises)
{
    log.Take();
    // From Idle the pause leaves the state alone, yet its event still comes first in the log
    // checked below.
    Game().PauseGame();
    EXPECT_EQ(Game().GameState, eGameState::Idle);
    Game().StartGame();
    Game().PauseGame();
    EXPECT_EQ(Game().GameState, eGameState::Paused);
    Game().UnPauseGame();
    EXPECT_EQ(Game().GameState, eGameState::Playing);
    EXPECT_EQ(log.Take(), (Names{"OnGamePause", "OnLevelStarted", "OnGamePause", "OnGameUnPause"}));
}

TEST_F(GameFlowTest, ResetKillsTweensExceptTheReservedIds)
{
    std::vector<int> survivors;
    for (int id : {-100, -90, -80, 1, 7})
    {
        float v = 0;
        // Ten seconds is far longer than the test runs, so a timer gone afterwards was killed by
        // the reset and did not simply finish.
        engine::Tweens().DelayedCall(10.0f, [] {}).SetId(id);
        (void)v;
    }
    // The managers keep timers of their own under the reserved ids (the ads manager's start-up
    // timeout, for one); those survive as well.
    std::map<int, int> before;
    for (int id : {-100, -90, 1})
    {
        // Pause returns how many tweens carry the id, which makes it a way to count them; Play
        // sets them running again.
        before[id] = engine::Tweens().Pause(id);
        engine::Tweens().Play(id);
    }
    Game().ResetGame();
    for (int id : {-100, -90, 1}) EXPECT_EQ(engine::Tweens().Pause(id), before[id]) << id;
    // Rules out an empty match, since 0 before and 0 after would satisfy the line above.
    for (int id : {-100, -90, 1}) EXPECT_GE(before[id], 1) << id;
    for (int id : {-80, 7}) EXPECT_EQ(engine::Tweens().Pause(id), 0) << id;
}

TEST_F(GameFlowTest, SimulateOperations)
{
    log.Take();
    Game().SimulateLevelCompleted(); // from Idle: reset and start first
    EXPECT_EQ(log.Take(), (Names{"OnGameReset", "OnLevelLoaded", "OnLevelStarted", "OnLevelCompleted"}));
    t.engine.TickFor(1.1);
    // The win has already moved the game from level 1 to 2, so this reaches 3.
    Game().SimulateNextLevel();
    EXPECT_EQ(Storage().CurrentLevel(), 3);
    Game().SimulatePrevLevel();
    Game().SimulatePrevLevel();
    // The steps back go 3 to 2, 2 to 1, and then stay at 1.
    Game().SimulatePrevLevel();
    EXPECT_EQ(Storage().CurrentLevel(), 1) << "never below the first level";
    EXPECT_EQ(Storage().HighScoreLevel(), 3);
    TavrinSDKSlim::RemoteSettingsManager::SetMaxContinueAmount(0);
    // The limit was just set to 0, so the simulation has to raise it to 1 for a revive to be on
    // offer.
    Game().SimulateLevelFailedWithRevive();
    EXPECT_EQ(Game().GameState, eGameState::GamePreOver);
    EXPECT_EQ(Game().MaxContinueAmount(), 1);
}

TEST(GameLaunch, EveryLaunchResumesAtTheHighestLevelReached)
{
    auto store = std::make_unique<engine::MemoryKeyValueStore>();
    // Keeps sight of the store after the engine takes ownership. It is valid only while that
    // engine holds the store, so the copy below is made inside the block.
    engine::MemoryKeyValueStore* shared = store.get();
    {
        test::TestEngine t;
        t.engine.SetStore(std::move(store));
        TavrinSDKSlim::BuildGameScene(t.engine);
        EXPECT_EQ(StorageManager::Instance().GameLaunchCount(), 1);
        EXPECT_TRUE(StorageManager::Instance().IsFirstLaunch());
        StorageManager::Instance().SetCurrentLevel(7);
        // Going back to 5 lowers the current level but not the highest, and the next launch
        // resumes from the highest, 7.
        StorageManager::Instance().SetCurrentLevel(5);
        EXPECT_EQ(StorageManager::Instance().HighScoreLevel(), 7);
        // Hand the store to the next launch.
        auto copy = std::make_unique<engine::MemoryKeyValueStore>(*shared);
        store = std::move(copy);
    }
    test::TestEngine t;
    t.engine.SetStore(std::move(store));
    TavrinSDKSlim::BuildGameScene(t.engine);
    EXPECT_EQ(StorageManager::Instance().GameLaunchCount(), 2);
    EXPECT_EQ(StorageManager::Instance().CurrentLevel(), 7);
    EXPECT_EQ(StorageManager::Instance().CurrentLevelAttempts(), 0);
}

TEST(GameLaunch, ADamagedStoredLevelResumesAtLevelOne)
{
    for (const int stored : {0, -3})
    {
        auto store = std::make_unique<engine::MemoryKeyValueStore>();
        store->SetInt("HighScoreLevel", stored);
        test::TestEngine t;
        t.engine.SetStore(std::move(store));
        TavrinSDKSlim::BuildGameScene(t.engine);
        t.Tick();
        EXPECT_EQ(StorageManager::Instance().CurrentLevel(), 1) << "stored " << stored;
    }
}

TEST(GameLaunch, StoredCountersAtTheirLimitStayThereInsteadOfWrapping)
{
    constexpr int top = std::numeric_limits<int>::max();
    auto store = std::make_unique<engine::MemoryKeyValueStore>();
    for (const char* key : {"GameLaunchCount", "HighScoreLevel", "TotalAttempts", "TotalGameWins", "Coin"})
        store->SetInt(key, top);
    test::TestEngine t;
    t.engine.SetStore(std::move(store));
    TavrinSDKSlim::BuildGameScene(t.engine);
    t.Tick();
    StorageManager& s = StorageManager::Instance();
    // The launch itself counts one more, so the stored maximum is already under test here.
    EXPECT_EQ(s.GameLaunchCount(), top);
    EXPECT_EQ(s.CurrentLevel(), top);
    GameManager::Instance().SimulateNextLevel();
    EXPECT_EQ(s.CurrentLevel(), top);
    // Raising a session count by one also adds one to the matching total, which is full and must
    // hold.
    s.SetGameOverSessionAttempts(s.GameOverSessionAttempts() + 1);
    s.SetGameWonSessionAttempts(s.GameWonSessionAttempts() + 1);
    EXPECT_EQ(s.TotalAttempts(), top);
    EXPECT_EQ(s.TotalGameWins(), top);
    s.AddCollectable(TavrinSDKSlim::Collectable::eCollectableType::Coin, 5);
    EXPECT_EQ(s.CoinsAmount(), top);
    // One above the lowest int, so taking 5 away would pass the bottom by 4 and has to stop there.
    s.SetCoinsAmount(std::numeric_limits<int>::min() + 1);
    s.SubtractCollectable(TavrinSDKSlim::Collectable::eCollectableType::Coin, 5);
    EXPECT_EQ(s.CoinsAmount(), std::numeric_limits<int>::min());
}

TEST_F(GameFlowTest, ADuplicateGameManagerLoadsNoSecondLevel)
{
    EXPECT_EQ(log.Take(), Names{"OnLevelLoaded"});
    t.Scene().CreateObject("Second Game").AddComponent<GameManager>();
    t.Tick();
    t.Tick();
    EXPECT_EQ(log.Take(), Names{}) << "the loser loads nothing";
    EXPECT_EQ(&GameManager::Instance(), &Game());
}

TEST(StorageManager, CollectablesBooleansAndCoolDown)
{
    test::TestEngine t;
    StorageManager& s = StorageManager::Instance();
    std::vector<std::tuple<int, int>> changes;
    std::vector<int> coins;
    // The vector's address is the key the listener is removed by. Both listeners must go before
    // the vectors do, as the events are static.
    StorageManager::OnCollectableAmountChanged.Add(&changes, [&](auto, int earn, int result) {
        changes.emplace_back(earn, result);
    });
    StorageManager::OnCoinsAmountChanged.Add(&coins, [&](int amount) { coins.push_back(amount); });
    // Setting the amount raises both events too, so the addition of 15 is the second entry,
    // changes[1].
    s.SetCoinsAmount(10);
    s.AddCollectable(TavrinSDKSlim::Collectable::eCollectableType::Coin, 15);
    s.SubtractCollectable(TavrinSDKSlim::Collectable::eCollectableType::Coin, 30);
    EXPECT_EQ(s.CoinsAmount(), -5);
    EXPECT_EQ(changes.back(), std::make_tuple(-30, -5));
    EXPECT_EQ(changes[1], std::make_tuple(15, 25));
    EXPECT_EQ(coins, (std::vector<int>{10, 25, -5}));
    StorageManager::OnCollectableAmountChanged.Remove(&changes);
    StorageManager::OnCoinsAmountChanged.Remove(&coins);

    EXPECT_TRUE(s.IsVibrationOn());
    t.engine.Store().SetInt("IsVibrationOn", 2);
    EXPECT_FALSE(s.IsVibrationOn()) << "only a stored 1 reads as true";

    s.InterstitialCoolDownCounter = 3;
    int frames = 0;
    // The frame cap ends the loop if the counter never reaches zero.
    while (s.InterstitialCoolDownCounter > 0 && frames < 1000)
    {
        t.Tick(1.0 / 60.0);
        ++frames;
    }
    // Each step waits for the frame that carries the timer past one second: 61 frames a step.
    EXPECT_EQ(frames, 3 * 61);
}

} // namespace
