#pragma once
// Every stand-in of an outside analytics service, and a reset of them all for tests.

#include "analytics/services/AppMetricaService.h"
#include "analytics/services/AppsFlyerService.h"
#include "analytics/services/FacebookService.h"
#include "analytics/services/FirebaseService.h"
#include "analytics/services/GameAnalyticsService.h"
#include "analytics/services/RemoteConfigService.h"
#include "analytics/services/ServiceHub.h"

namespace TavrinSDKSlim::StandIns
{

/// Every stand-in and the hub back to their state at process start.
inline void ResetAll()
{
    GameAnalyticsService::Instance().Reset();
    FacebookService::Instance().Reset();
    AppsFlyerService::Instance().Reset();
    FirebaseService::Instance().Reset();
    RemoteConfigService::Instance().Reset();
    ServiceHub::Current().Reset();
}

} // namespace TavrinSDKSlim::StandIns
