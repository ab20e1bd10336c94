#include "analytics/services/FirebaseService.h"

#include "analytics/services/ServiceHub.h"
#include "core/GameEvents.h"
#include "engine/tween/Tween.h"

namespace TavrinSDKSlim::StandIns
{

FirebaseService& FirebaseService::Instance()
{
    static FirebaseService s_Instance;
    return s_Instance;
}

void FirebaseService::Attach(float i_ReadyDelaySeconds)
{
    m_Attached = true;
    m_ReadyDelaySeconds = i_ReadyDelaySeconds < 0.0f ? 0.0f : i_ReadyDelaySeconds;
}

void FirebaseService::Initialize(std::function<void()> i_OnReady)
{
    ServiceHub::Current().Submit(std::string(k_Name), "Initialize", "", {});
    if (!m_Attached || !i_OnReady) return;
    // Game time, and kept through a level reset, which kills the game's other delayed calls.
    engine::Tweens()
        .DelayedCall(m_ReadyDelaySeconds, std::move(i_OnReady), false)
        .SetId(GameManagerV1::TweenIDs::NoKillOnReset);
}

} // namespace TavrinSDKSlim::StandIns
