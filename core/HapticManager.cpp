#include "core/HapticManager.h"

#include "core/GameEvents.h"
#include "core/Managers.h"
#include "core/StorageManager.h"
#include "engine/platform/Services.h"
#include "engine/tween/Tween.h"

namespace TavrinSDKSlim
{

bool HapticManager::IsHapticAllowed()
{
    // Instance() never yields none (a missing manager is created empty), so both lookups always answer.
    return Managers::Instance().IsHapticEnabled && StorageManager::Instance().IsVibrationOn();
}

void HapticManager::Haptic(HapticTypes i_Pattern, bool i_DefaultToRegularVibrate, bool i_AllowVibrationOnLegacyDevices)
{
    if (!IsHapticAllowed()) return;
    engine::Services::Haptics().Play(i_Pattern, i_DefaultToRegularVibrate, i_AllowVibrationOnLegacyDevices);
}

void PlayGatedHaptic(bool& io_IsHapticReady, float i_DelayBetweenHaptics, HapticTypes i_Pattern)
{
    if (!io_IsHapticReady) return;
    io_IsHapticReady = false;

    if (HapticManager* player = Managers::Instance().HapticManager.Get()) player->Haptic(i_Pattern, false, true);

    // A game reset kills every tween but the reserved ids; the gate must survive it, or a reset within
    // the delay would leave haptics shut for good. Any other kill reopens it early, never late.
    bool* ready = &io_IsHapticReady;
    auto reopen = [ready] { *ready = true; };
    engine::Tweens()
        .DelayedCall(i_DelayBetweenHaptics, reopen, true)
        .SetId(GameManagerV1::TweenIDsBase::NoKillOnReset)
        .OnKill(reopen);
}

} // namespace TavrinSDKSlim
