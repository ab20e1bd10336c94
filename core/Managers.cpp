/*
 * Silences engine logging once the singleton's own wake step has run, and passes simulated level
 * outcomes to ShortcutsManager through the same call that key combinations use.
 */
#include "core/Managers.h"

#include "core/Debug.h"
#include "core/ShortcutsManager.h"

namespace TavrinSDKSlim
{

void ManagersBase::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    Debug::SetEngineLoggerEnabled(false);
}

void ManagersBase::SimulateLevelCompleted()
{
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
