#pragma once
// The remote settings manager: owns the settings record and runs the refresh cycle. When the analytics
// manager signals that Firebase is ready, the record fetches; the first of the fetch's completion and
// the time-out ends the cycle and raises OnFirebaseRemotConfigUpdated, once per run. Without the signal
// the values in force are the stored ones and the defaults.

#include "analytics/FirebaseRemoteConfig.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace TavrinSDKSlim
{

class RemoteSettingsManager : public Singleton<RemoteSettingsManager>
{
  public:
    /// Raised once per run when the refresh ends; the flag tells whether the fetch completed (every
    /// listener treats both the same).
    static inline engine::Event<bool> OnFirebaseRemotConfigUpdated;

    /// Longest wait for a fetch, seconds of game time.
    float FirebaseRemoteConfigTimeout = 3.0f;
    /// Inside the authoring tool, skip the fetch (there is no authoring tool on this platform).
    bool IgnoreRemoteConfigInEditor = false;
    /// The settings record.
    TavrinSDKSlim::FirebaseRemoteConfig FirebaseRemoteConfig;

    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    /// The refresh: the record's hook, the fetch and the time-out.
    void OnFirebaseInitialized();
    /// True once the refresh has ended.
    bool IsFirebaseRemoteCalled() const { return m_IsFirebaseRemoteCalled; }

    /// Development commands: the fetch interval of production (6 h) and of testing (0 h), and a wipe of the
    /// whole settings store.
    void SetProductionMode() { FirebaseRemoteConfig.FetchTimeSpanHours = 6; }
    void SetTestMode() { FirebaseRemoteConfig.FetchTimeSpanHours = 0; }
    void ClearStoredSettings();

    /// Continues allowed after a loss, the remote "MaxContinueAmount" of the live manager.
    static int MaxContinueAmount();
    static void SetMaxContinueAmount(int i_Value);

  private:
    void OnFirebaseRemoteConfigCompleted(bool i_IsUpdated);

    bool m_IsFirebaseRemoteCalled = false;
    engine::Tween m_Timeout;
};

} // namespace TavrinSDKSlim
