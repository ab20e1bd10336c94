/*
 * Registers the manager root with ManagerRoot, through which haptics are reached, and silences the
 * engine's logger as it wakes. Reflect fills its references to the core managers, and the Simulate
 * methods pass their requests on to ShortcutsManager.
 */
#include "flow/Managers.h"

#include "core/Debug.h"
#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteSettingsManager.h"
#include "flow/GameManager.h"
#include "core/HapticManager.h"
#include "core/ShortcutsManager.h"
#include "core/SplashScreenManager.h"
#include "core/StorageManager.h"
#include "engine/assets/Reflector.h"

namespace TavrinSDKSlim
{

void ManagersBase::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    ManagerRoot::Register(*this, *this);
    Debug::SetEngineLoggerEnabled(false);
}

void ManagersBase::Reflect(engine::Reflector& r)
{
    r.Field("IsHapticEnabled", IsHapticEnabled);
    r.Field("SplashScreen", SplashScreen);
    r.Field("Ads", Ads);
    r.Field("Analytics", Analytics);
    r.Field("RemoteSettings", RemoteSettings);
    r.Field("Storage", Storage);
    r.Field("GameManager", GameManager);
    r.Field("HapticManager", HapticManager);
}

void ManagersBase::SimulateLevelCompleted()
{
    // The request takes the shortcut's route instead of calling GameManager directly. GameManager
    // hands its handlers to ShortcutsManager in OnEnable, so they must be installed before this is
    // used.
    ShortcutsManager::Instance().TriggerShortcut(ShortcutsActionsBase::LevelComplete);
}

void ManagersBase::SimulateLevelFailedWithRevive()
{
    ShortcutsManager::Instance().TriggerShortcut(ShortcutsActionsBase::LevelFailedWithRevive);
}

void ManagersBase::SimulateLevelFailed()
{
    ShortcutsManager::Instance().TriggerShortcut(ShortcutsActionsBase::LevelFailed);
}

} // namespace TavrinSDKSlim
