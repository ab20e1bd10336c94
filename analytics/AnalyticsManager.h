#pragma once
// The analytics manager: the game flow reports each level step here. The service channels and the
// event catalogue are filled in by the analytics module.

#include "core/ExecutionOrder.h"
#include "core/Singleton.h"

namespace TavrinSDKSlim
{

class AnalyticsManager;

class AnalyticsManagerBase : public Singleton<AnalyticsManager>
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::AnalyticsManager)

  public:
    virtual void LevelLoaded() {}
    virtual void LevelStarted() {}
    virtual void LevelCompleted() {}
    virtual void LevelFailed() {}
    virtual void LevelContinued() {}
};

class AnalyticsManager : public AnalyticsManagerBase
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::AnalyticsManager)
};

} // namespace TavrinSDKSlim
