#pragma once
// The ads manager: the game flow's level hooks and the rewarded-video and interstitial requests.
// The mediation, pacing and rewarded-video paths are filled in by the advertising module; the level
// hooks below already keep the outcome the interstitial pacing reads.

#include "core/ExecutionOrder.h"
#include "core/Singleton.h"

namespace TavrinSDKSlim
{

class AdsManager;

class AdsManagerBase : public Singleton<AdsManager>
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::AdsManager)

  public:
    /// Adds a main-thread dispatcher to this object when it carries none.
    void OnAwakeEvent() override;

    /// On every level load (before the level events are raised).
    virtual void LevelLoaded();
    /// A level was won.
    virtual void LevelCompleted() { m_IsLevelCompleted = true; }
    /// A level was lost for good.
    virtual void LevelFailed() { m_IsLevelCompleted = false; }
    /// A developer shortcut moved or reset the level.
    virtual void OnDeveloperShortcutUsed() {}

    bool IsLevelCompleted() const { return m_IsLevelCompleted; }
    bool IsRewardVideoShownOnThisLevel() const { return m_IsRewardVideoShownOnThisLevel; }

  protected:
    bool m_IsLevelCompleted = false;
    bool m_IsRewardVideoShownOnThisLevel = false;
};

class AdsManager : public AdsManagerBase
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::AdsManager)
};

} // namespace TavrinSDKSlim
