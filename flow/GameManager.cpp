/*
 * Carries a level from loading through play to a win, a revive or a loss, and back to a fresh
 * load. A step that changes GameState does so before it raises its static event, so listeners read
 * the new state. The steps are virtual: when Start or RunReset calls LevelLoaded, GameManager's
 * override runs, swaps the level object and then calls the base step. Both resets meet in
 * RunReset, and the Simulate methods drive the same steps from the developer shortcuts.
 */
#include "flow/GameManager.h"

#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteSettingsManager.h"
#include "core/ExtensionMethods.h"
#include "core/GameConfig.h"
#include "core/ShortcutsManager.h"
#include "core/StorageManager.h"
#include "engine/assets/Template.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "ui/menu/MenuManager.h"

#include <algorithm>

namespace TavrinSDKSlim::GameManagerV1
{
using MenuManagerV1::MenuManagerBase;

int GameManagerBase::MaxContinueAmount() const { return RemoteSettingsManager::MaxContinueAmount(); }
void GameManagerBase::SetMaxContinueAmount(int i_Value) { RemoteSettingsManager::SetMaxContinueAmount(i_Value); }

void GameManagerBase::SetDefaultFPS() { engine::Time().SetTargetFrameRate(60); }

void GameManagerBase::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    SetDefaultFPS();
    GameConfig::Get().Debug.InitOnGameManagerAwakeEvent();
    StorageManager& storage = StorageManager::Instance();
    // Both session counters restart with this manager. LevelCompleted and LevelFailedNoContinue
    // each add one to theirs, while an offered revive counts in neither.
    storage.SetGameOverSessionAttempts(0);
    storage.SetGameWonSessionAttempts(0);
    GameState = eGameState::Idle;
    CurrContinueAmount = 0;
    KillAllTweensWithExclusionsList();
    engine::Time().SetTimeScale(1.0f);
}

void GameManagerBase::OnEnable()
{
    // The subscription is keyed by this object, and OnDisable removes it by the same key. The
    // lambda holds a bare pointer, so the event must not outlive the subscription's removal.
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Add(this, [this](bool i_Updated) {
        OnFirebaseRemotConfigUpdated(i_Updated);
    });
    ShortcutsManager::Instance().SetGameManagerShortcutsEvents(
        [this] { SimulateLevelCompleted(); }, [this] { SimulateLevelFailedWithRevive(); },
        [this] { SimulateLevelFailed(); }, [this] { SimulatePrevLevel(); }, [this] { SimulateNextLevel(); },
        [this] { SimulateResetLevel(); }, [this] { SimulateResetGame(); });
}

void GameManagerBase::OnDisable() { RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Remove(this); }

// The first load takes the same virtual path as a reset, so the level object exists before
// OnLevelLoaded is raised.
void GameManagerBase::Start() { LevelLoaded(); }

void GameManagerBase::KillAllTweensWithExclusionsList()
{
    const std::vector<int>& keep = TweenIDs::ExclusionList();
    engine::Tweens().KillAll(false, keep);
}

void GameManagerBase::LevelLoaded()
{
    AdsManager::Instance().LevelLoaded();
    AnalyticsManager::Instance().LevelLoaded();
    OnLevelLoaded.Raise();
}

void GameManagerBase::StartGame() { LevelStarted(); }

void GameManagerBase::LevelStarted()
{
    GameState = eGameState::Playing;
    CurrContinueAmount = 0;
    AnalyticsManager::Instance().LevelStarted();
    OnLevelStarted.Raise();
}

void GameManagerBase::LevelCompleted()
{
    GameState = eGameState::Finished;
    StorageManager& storage = StorageManager::Instance();
    storage.SetGameWonSessionAttempts(storage.GameWonSessionAttempts() + 1);
    AnalyticsManager::Instance().LevelCompleted();
    AdsManager::Instance().LevelCompleted();
    OnLevelCompleted.Raise();
}

void GameManagerBase::GameOver(bool i_ForceNoContinue)
{
    // With a maximum of 1, the first loss finds 0 < 1 and offers a revive. LevelContinue then
    // raises the count to 1, so the next loss finds 1 < 1 false and is final. A maximum of 0 never
    // offers one.
    if (CurrContinueAmount < MaxContinueAmount() && !i_ForceNoContinue)
        LevelFailed();
    else
        LevelFailedNoContinue();
}

void GameManagerBase::LevelFailed()
{
    // The loss is still open here, so it is neither counted nor reported to analytics and ads.
    // LevelFailedNoContinue does that if the revive is not taken.
    GameState = eGameState::GamePreOver;
    OnLevelFailed.Raise();
}

void GameManagerBase::LevelFailedNoContinue()
{
    GameState = eGameState::GameOver;
    StorageManager& storage = StorageManager::Instance();
    storage.SetGameOverSessionAttempts(storage.GameOverSessionAttempts() + 1);
    AnalyticsManager::Instance().LevelFailed();
    AdsManager::Instance().LevelFailed();
    OnLevelFailedNoContinue.Raise();
}

void GameManagerBase::LevelContinue()
{
    GameState = eGameState::Playing;
    // Counted before it is reported, so the first revive of a level is sent to analytics as 1.
    // GameOver compares this count with the maximum at the next loss.
    ++CurrContinueAmount;
    AnalyticsManager::Instance().LevelContinued(CurrContinueAmount);
    OnLevelContinue.Raise();
}

// The order matters. Old tweens die and the time scale is restored before listeners hear of the
// reset, so tweens they start survive. LevelLoaded comes last, so reset listeners still find the
// old level object, and the new one appears afterwards.
void GameManagerBase::RunReset(GameEvent& i_Event)
{
    GameState = eGameState::Idle;
    CurrContinueAmount = 0;
    KillAllTweensWithExclusionsList();
    engine::Time().SetTimeScale(1.0f);
    i_Event.Raise();
    LevelLoaded();
}

void GameManagerBase::ResetGame() { RunReset(OnGameReset); }
void GameManagerBase::ResetLevel() { RunReset(OnLevelReset); }

void GameManagerBase::PauseGame()
{
    // Only a level in play becomes Paused, so a pause asked for in a menu or after a loss keeps
    // its state. The event is raised in either case.
    if (GameState == eGameState::Playing) GameState = eGameState::Paused;
    OnGamePause.Raise();
}

void GameManagerBase::UnPauseGame()
{
    // Mirrors PauseGame: only Paused goes back to Playing, so an unpause without a matching pause
    // cannot start play from Idle or GameOver.
    if (GameState == eGameState::Paused) GameState = eGameState::Playing;
    OnGameUnPause.Raise();
}

void GameManagerBase::SimulateLevelCompleted()
{
    // A level that is not in play is first reloaded and started, so listeners get the load and
    // start events before the completion.
    if (GameState != eGameState::Playing)
    {
        ResetGame();
        StartGame();
    }
    LevelCompleted();
}

void GameManagerBase::SimulateLevelFailedWithRevive()
{
    if (GameState != eGameState::Playing)
    {
        ResetGame();
        StartGame();
    }
    // Both conditions of the revive branch are forced here. A maximum of 0 becomes 1 and the count
    // becomes 0, so GameOver sees 0 < 1. The raised maximum is not put back afterwards.
    if (MaxContinueAmount() == 0) SetMaxContinueAmount(1);
    CurrContinueAmount = 0;
    GameOver(false);
}

void GameManagerBase::SimulateLevelFailed()
{
    if (GameState != eGameState::Playing)
    {
        ResetGame();
        StartGame();
    }
    GameOver(true);
}

void GameManagerBase::SimulatePrevLevel()
{
    AdsManager::Instance().OnDeveloperShortcutUsed();
    StorageManager& storage = StorageManager::Instance();
    // Stops at the first level: with a start level of 1, level 1 gives max(0, 1) = 1 and is simply
    // loaded again. The number must be stored before ResetGame, because the load reads it from
    // storage.
    storage.SetCurrentLevel(std::max(storage.CurrentLevel() - 1, storage.DefaultStartlevel));
    ResetGame();
}

void GameManagerBase::SimulateNextLevel()
{
    AdsManager::Instance().OnDeveloperShortcutUsed();
    StorageManager& storage = StorageManager::Instance();
    // No upper limit is applied to the number here. As in SimulatePrevLevel, it is stored before
    // the reset that loads it.
    storage.SetCurrentLevel(storage.CurrentLevel() + 1);
    ResetGame();
}

void GameManagerBase::SimulateResetLevel()
{
    AdsManager::Instance().OnDeveloperShortcutUsed();
    if (GameState != eGameState::Playing)
    {
        ResetGame();
        StartGame();
    }
    ResetLevel();
}

void GameManagerBase::SimulateResetGame()
{
    AdsManager::Instance().OnDeveloperShortcutUsed();
    ResetGame();
}

} // namespace TavrinSDKSlim::GameManagerV1

// ---------------------------------------------------------------------------------------------
// The game's layer
// ---------------------------------------------------------------------------------------------

using TavrinSDKSlim::StorageManager;
using TavrinSDKSlim::GameManagerV1::eGameState;
using TavrinSDKSlim::MenuManagerV1::MenuManagerBase;

void GameManager::OnAwakeEvent()
{
    // The base step runs first and leaves the state Idle. The level number set below is ready
    // before Start loads the first level.
    GameManagerBase::OnAwakeEvent();
    StorageManager& storage = StorageManager::Instance();
    storage.SetCurrentLevel(storage.HighScoreLevel()); // every launch resumes at the highest level reached
}

int GameManager::TemplateIndexForLevel(int i_Level, int i_TemplateCount)
{
    // With 5 templates, level 1 gives index 0, level 5 gives 4 and level 9 stays at 4, so late
    // levels repeat the last template. A count of 0 also gives 0, which is no valid index into an
    // empty list.
    return std::max(0, std::min(i_Level - 1, i_TemplateCount - 1));
}

void GameManager::InstantiateCurrentLevel()
{
    // The old level is destroyed at the end of the frame, after the new one is up, so its disable
    // steps run with the new level already in place.
    if (engine::GameObject* old = CurrentLevel.Get()) old->GetScene().Destroy(*old);

    const int level = StorageManager::Instance().CurrentLevel();
    const TavrinSDKSlim::AssetPath& path = GameConfig::Get().Levels.GetLevelTemplate(level);
    try
    {
        // CurrentLevel is assigned only once loading and instantiation have succeeded. Only
        // AssetError leads to the fallback below; other exceptions leave the method.
        CurrentLevel = engine::Ref<engine::GameObject>(&engine::Instantiate(*engine::LoadTemplate(path.Path())));
    }
    catch (const engine::AssetError& e)
    {
        // A broken level template is a set-up error; the cycle goes on in an empty arena so the
        // message is seen and nothing else is lost.
        engine::Log::Error(e.what());
        CurrentLevel = engine::Ref<engine::GameObject>(&engine::CurrentScene().CreateObject("Level " + std::to_string(level)));
    }
}

void GameManager::LevelLoaded()
{
    // Reorders the list inside the shared configuration itself. It runs before the level is
    // instantiated, so code reading the list while the level comes up sees the new order.
    TavrinSDKSlim::ExtensionMethods::Shuffle(GameConfig::Get().Player.Customization.PlayerVisuals);
    InstantiateCurrentLevel();
    // Runs last, so listeners of OnLevelLoaded find CurrentLevel already pointing at the new
    // level.
    GameManagerBase::LevelLoaded();
}

void GameManager::LevelStarted()
{
    GameManagerBase::LevelStarted();
    MenuManagerBase::Instance().OpenMenuScreen("Screen_Game");
}

void GameManager::LevelCompleted()
{
    GameManagerBase::LevelCompleted();
    GameConfig::Get().Haptics.PlayComplete();
    // Real time: the completed screen waits the same whatever the time scale.
    engine::Tweens().DelayedCall(
        GameConfig::Get().Menus.LevelCompeleteDelay,
        [] {
            // The callback captures nothing and looks up its managers when it runs, so it depends
            // on no pointer taken before the delay.
            MenuManagerBase& menus = MenuManagerBase::Instance();
            menus.CloseMenuScreen("Screen_Game");
            menus.OpenMenuScreen("Screen_LevelCompleted");
            StorageManager& storage = StorageManager::Instance();
            // The level number moves on only when this call runs. A reset during the delay kills
            // the call with the other tweens, and the same level is loaded again.
            storage.SetCurrentLevel(storage.CurrentLevel() + 1);
        },
        true);
}

void GameManager::LevelFailed()
{
    GameManagerBase::LevelFailed();
    GameConfig::Get().Haptics.PlayFail();
    MenuManagerBase& menus = MenuManagerBase::Instance();
    menus.CloseMenuScreen("Screen_Game");
    menus.OpenMenuScreen("Screen_LevelFailedwithRevive");
}

void GameManager::LevelFailedNoContinue()
{
    GameManagerBase::LevelFailedNoContinue();
    MenuManagerBase& menus = MenuManagerBase::Instance();
    menus.CloseMenuScreen("Screen_Game");
    // The failed screen opens when the setting asks for it, or when no revive screen is up, as
    // after a forced loss. With the setting off and the revive screen open, the player has already
    // seen a failure screen, so the game resets at once.
    if (GameConfig::Get().Menus.OpenLevelFailedScreenAfterReviveScreen ||
        !menus.IsScreenOpened("Screen_LevelFailedwithRevive"))
        menus.OpenMenuScreen("Screen_LevelFailed");
    else
        ResetGame();
}

void GameManager::LevelContinue()
{
    GameManagerBase::LevelContinue();
    // LevelFailed closed this screen when it offered the revive, so it has to be opened again.
    MenuManagerBase::Instance().OpenMenuScreen("Screen_Game");
}
