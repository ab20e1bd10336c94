#pragma once
// The manager root: direct references to the core managers, which sit on its child objects.

#include "core/HapticManager.h"
#include "core/ManagerRoot.h"
#include "core/Singleton.h"

#include <memory>
#include <vector>

class GameManager;

namespace TavrinSDKSlim
{

class SplashScreenManager;
class AdsManager;
class AnalyticsManager;
class RemoteSettingsManager;
class StorageManager;
class HapticManager;
class InteractionManager;
class Managers;

class ManagersBase : public Singleton<Managers>, public ManagerRoot
{
  public:
    /// Master switch of haptic feedback: nothing vibrates while it is false.
    bool IsHapticEnabled = true;
    engine::Ref<SplashScreenManager> SplashScreen;
    engine::Ref<AdsManager> Ads;
    engine::Ref<AnalyticsManager> Analytics;
    engine::Ref<RemoteSettingsManager> RemoteSettings;
    engine::Ref<StorageManager> Storage;
    engine::Ref<::GameManager> GameManager;
    engine::Ref<TavrinSDKSlim::HapticManager> HapticManager;
    engine::Ref<TavrinSDKSlim::InteractionManager> InteractionManager;
    /// Configuration assets kept loaded with the scene; nothing reads the list.
    std::vector<std::shared_ptr<void>> DummyReferences;

    /// Switches the engine's own informational logging off: the shipped game writes no log lines.
    void OnAwakeEvent() override;
    bool HapticsEnabled() const override { return IsHapticEnabled; }
    TavrinSDKSlim::HapticManager* HapticPlayer() const override { return HapticManager.Get(); }
    void Reflect(engine::Reflector& r) override;

    void SimulateLevelCompleted();
    void SimulateLevelFailedWithRevive();
    void SimulateLevelFailed();
};

class Managers : public ManagersBase
{
};

} // namespace TavrinSDKSlim
