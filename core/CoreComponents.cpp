#include "core/GameComponents.h"

#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteSettingsManager.h"
#include "core/GameManager.h"
#include "core/HapticManager.h"
#include "core/InputManager.h"
#include "core/KeepAliveObject.h"
#include "core/MainThreadDispatcher.h"
#include "core/Managers.h"
#include "core/PoolManager.h"
#include "core/ShortcutsManager.h"
#include "core/SoundManager.h"
#include "core/SplashScreenManager.h"
#include "core/StorageManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "ui/MenuManager.h"

namespace TavrinSDKSlim
{

void RegisterCoreComponents(engine::ComponentRegistry& io_Registry)
{
    io_Registry.Register<Managers>("Managers");
    io_Registry.Register<StorageManager>("StorageManager");
    io_Registry.Register<AnalyticsManager>("AnalyticsManager");
    io_Registry.Register<RemoteSettingsManager>("RemoteSettingsManager");
    io_Registry.Register<PoolManager>("PoolManager");
    io_Registry.Register<AdsManager>("AdsManager");
    io_Registry.Register<InputManager>("InputManager");
    io_Registry.Register<::GameManager>("GameManager");
    io_Registry.Register<MenuManagerV1::MenuManager>("MenuManager");
    io_Registry.Register<SoundManagerV1::SoundManager>("SoundManager");
    io_Registry.Register<HapticManager>("HapticManager");
    io_Registry.Register<ShortcutsManager>("ShortcutsManager");
    io_Registry.Register<SplashScreenManager>("SplashScreenManager");
    io_Registry.Register<KeepAliveObject>("KeepAliveObject");
    io_Registry.Register<MainThreadDispatcher>("MainThreadDispatcher");
}

} // namespace TavrinSDKSlim
