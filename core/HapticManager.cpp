#include "core/HapticManager.h"

#include "core/ManagerRoot.h"
#include "core/StorageManager.h"
#include "engine/platform/Services.h"

namespace TavrinSDKSlim
{

bool HapticManager::IsHapticAllowed()
{
    // Without a manager root the build-wide switch reads as its default, on.
    return ManagerRoot::IsHapticEnabled() && StorageManager::Instance().IsVibrationOn();
}

void HapticManager::Haptic(HapticTypes i_Pattern, bool i_DefaultToRegularVibrate, bool i_AllowVibrationOnLegacyDevices)
{
    if (!IsHapticAllowed()) return;
    engine::Services::Haptics().Play(i_Pattern, i_DefaultToRegularVibrate, i_AllowVibrationOnLegacyDevices);
}

} // namespace TavrinSDKSlim
