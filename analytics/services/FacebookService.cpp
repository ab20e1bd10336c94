/*
 * Records initialisation and activation with the current ServiceHub, and remembers that Init has
 * run.
 */
#include "analytics/services/FacebookService.h"

#include "analytics/services/ServiceHub.h"

namespace TavrinSDKSlim::StandIns
{

FacebookService& FacebookService::Instance()
{
    static FacebookService s_Instance;
    return s_Instance;
}

void FacebookService::Init(const std::function<void()>& i_OnInitComplete)
{
    ServiceHub::Current().Submit(std::string(k_Name), "Init", "", {});
    // Set before the callback runs, so a callback that checks IsInitialized sees true.
    m_Initialized = true;
    if (i_OnInitComplete) i_OnInitComplete();
}

void FacebookService::ActivateApp() { ServiceHub::Current().Submit(std::string(k_Name), "ActivateApp", "", {}); }

} // namespace TavrinSDKSlim::StandIns
