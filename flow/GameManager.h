#pragma once
// The game-state machine: loads a level, waits on the welcome screen, plays, completes or fails,
// offers a revive, resets and loads the next level, raising the static level events on the way.
//
// GameManagerBase holds the reusable flow; the game's GameManager adds the level object, the screen
// changes, the haptics and the level counter. Where both act in one operation the base step runs
// first (LevelLoaded is the exception: the game shuffles the visuals and swaps the level first).

#include "core/ExecutionOrder.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "core/Singleton.h"

class GameManager;

namespace TavrinSDKSlim::GameManagerV1
{

class GameManagerBase : public Singleton<GameManager>, public GameEvents
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::GameManager)

  public:
    eGameState GameState = eGameState::Idle;
    /// Revives used in the current level.
    int CurrContinueAmount = 0;
    /// Revives allowed per level (the remote setting "MaxContinueAmount").
    int MaxContinueAmount() const;
    void SetMaxContinueAmount(int i_Value);

    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override {}

    virtual void OnFirebaseRemotConfigUpdated(bool) {}
    /// Lost: a revive is offered while one is left and not forced off, else the level is lost.
    virtual void GameOver(bool i_ForceNoContinue);
    virtual void ResetGame();
    virtual void ResetLevel();
    /// Kills every running tween without completing it, except the reserved ids.
    virtual void KillAllTweensWithExclusionsList();
    virtual void PauseGame();
    virtual void UnPauseGame();
    virtual void LevelLoaded();
    virtual void StartGame();
    virtual void LevelStarted();
    virtual void LevelCompleted();
    virtual void LevelContinue();
    virtual void LevelFailed();
    virtual void LevelFailedNoContinue();
    virtual void SimulateLevelCompleted();
    virtual void SimulateLevelFailedWithRevive();
    virtual void SimulateLevelFailed();
    virtual void SimulatePrevLevel();
    virtual void SimulateNextLevel();
    virtual void SimulateResetLevel();
    virtual void SimulateResetGame();

    /// Frame-rate target 60.
    void SetDefaultFPS();
    void RaiseOnLevelCompleted() { OnLevelCompleted.Raise(); }
    void RaiseOnLevelContinue() { OnLevelContinue.Raise(); }

  private:
    void RunReset(GameEvent& i_Event);
};

} // namespace TavrinSDKSlim::GameManagerV1

class GameManager : public TavrinSDKSlim::GameManagerV1::GameManagerBase
{
    ENGINE_EXECUTION_ORDER(TavrinSDKSlim::eExecutionOrder::GameManager)

  public:
    /// The live level object, or none.
    engine::Ref<engine::GameObject> CurrentLevel;

    void OnAwakeEvent() override;
    void LevelLoaded() override;
    void LevelStarted() override;
    void LevelCompleted() override;
    void LevelFailed() override;
    void LevelFailedNoContinue() override;
    void LevelContinue() override;

    /// Index into the level templates for a level number: min(level - 1, count - 1), never below 0.
    static int TemplateIndexForLevel(int i_Level, int i_TemplateCount);

  private:
    void InstantiateCurrentLevel();
};
