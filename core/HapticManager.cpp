#include "core/HapticManager.h"

#include "core/Managers.h"
#include "core/StorageManager.h"
#include "engine/platform/Services.h"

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

} // namespace TavrinSDKSlim
